// The banner and the help text, byte for byte.
#include "app/banner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/expected_help.h"

namespace {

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

}  // namespace
