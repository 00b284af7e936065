// The long options: which argument texts name an option (whole names, the
// value form only for options that take a value, values an option refuses),
// what --help and --version ask for, and the help lines of the table.
#include "app/long_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A table of the two kinds an option can be: a flag, and a count that
// refuses anything but digits. It records what it was given in the
// configuration's targetThreshold (-1: the flag).
bool ApplyFlag(RunConfig* config, const char*) {
  config->targetThreshold = -1;
  return true;
}

bool ApplyCount(RunConfig* config, const char* value) {
  if (*value < '0' || *value > '9') return false;
  config->targetThreshold = atoi(value);
  return true;
}

const LongOption kTable[] = {
    {"flag", nullptr, "turn it on.", ApplyFlag},
    {"count", "N", "use N of them.", ApplyCount},
};
const size_t kTableCount = sizeof kTable / sizeof kTable[0];

TEST(LongOptionTest, NamesAreWholeAndValuesOnlyWhereTaken) {
  const struct {
    const char* text;  // the argument after "--"
    bool valid;
    int32_t recorded;
  } cases[] = {
      {"flag", true, -1},
      {"count=12", true, 12},
      {"count=0", true, 0},
      {"flag=", false, 0},    // no value for a flag, not even an empty one
      {"flag=1", false, 0},
      {"count", false, 0},    // a count needs "="
      {"count=", false, 0},   // which the option refuses
      {"count=x", false, 0},
      {"", false, 0},         // "--" alone
      {"=5", false, 0},
      {"fla", false, 0},      // no abbreviations
      {"flagx", false, 0},
      {"Flag", false, 0},     // case-sensitive
      {"-flag", false, 0},    // "---flag"
      {"count12", false, 0},
  };
  for (const auto& c : cases) {
    RunConfig config;
    EXPECT_EQ(ApplyLongOption(&config, c.text, kTable, kTableCount), c.valid) << c.text;
    EXPECT_EQ(config.targetThreshold, c.recorded) << c.text;
  }
}

TEST(LongOptionTest, HelpAndVersionAskForTheirText) {
  const struct {
    const char* text;
    bool valid;
    InfoRequest request;
  } cases[] = {
      {"help", true, InfoRequest::kHelp},
      {"version", true, InfoRequest::kVersion},
      {"help=", false, InfoRequest::kNone},
      {"version=1", false, InfoRequest::kNone},
      {"h", false, InfoRequest::kNone},
      {"usage", false, InfoRequest::kNone},
  };
  for (const auto& c : cases) {
    RunConfig config;
    EXPECT_EQ(ApplyLongOption(&config, c.text), c.valid) << c.text;
    EXPECT_EQ(config.infoRequest, c.request) << c.text;
  }
}

// --threads=N: plain digits from 1 to 256; anything else leaves the
// machine's default.
TEST(LongOptionTest, ThreadsTakeOneTo256) {
  const int machine = RunConfig().threads;
  ASSERT_GE(machine, 1);
  ASSERT_LE(machine, kMaxThreads);
  const struct {
    const char* text;
    bool valid;
    int threads;
  } cases[] = {
      {"threads=1", true, 1},        {"threads=256", true, 256},
      {"threads=03", true, 3},       {"threads=0", false, machine},
      {"threads=257", false, machine}, {"threads=4294967297", false, machine},
      {"threads=-2", false, machine}, {"threads=+2", false, machine},
      {"threads=2 ", false, machine}, {"threads=", false, machine},
      {"threads", false, machine},
  };
  for (const auto& c : cases) {
    RunConfig config;
    EXPECT_EQ(ApplyLongOption(&config, c.text), c.valid) << c.text;
    EXPECT_EQ(config.threads, c.threads) << c.text;
  }
}

TEST(LongOptionTest, HelpLinesShowTheValueForm) {
  fflush(stdout);
  testing::internal::CaptureStdout();
  PrintLongOptionHelp(kTable, kTableCount);
  fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "  '--flag' = turn it on.\n"
            "  '--count=N' = use N of them.\n");
}

}  // namespace
