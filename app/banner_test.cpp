// The banner, the help text and the longer help of --help, byte for byte.
#include "app/banner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/expected_help.h"

namespace {

// Runs one print function while standard output is captured and returns what it wrote. The flush
// before capturing keeps earlier buffered output out of the result. The flush afterwards makes
// sure all of print's output is in it.
std::string CapturedStdout(void (*print)()) {
  fflush(stdout);
  testing::internal::CaptureStdout();
  print();
  fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

TEST(BannerTest, NamesTheProgramAndItsVersion) {
  EXPECT_EQ(CapturedStdout(PrintBanner),
            std::string("Sokoban duplicate level search.\nsokotwin ") + kProgramVersion + "\n");
}

TEST(BannerTest, HelpTextIsExact) {
  EXPECT_EQ(CapturedStdout(PrintHelp), test_support::kExpectedHelp);
}

// The long help must be exactly the short help followed by the long-option lines.
TEST(BannerTest, LongHelpAddsTheLongOptions) {
  EXPECT_EQ(CapturedStdout(PrintLongHelp), std::string(test_support::kExpectedHelp) +
                                               test_support::kExpectedLongOptionHelp);
}

}  // namespace
