// The fixture of the end-to-end tests: a scratch folder to run the program
// in, the small levels the tests draw, and an exact comparison of what a
// run printed.
#ifndef SOKOTWIN_TESTS_E2E_FIXTURE_H_
#define SOKOTWIN_TESTS_E2E_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/program_run.h"
#include "tests/test_support.h"

namespace e2e {

// A 3x3 room: man left of a box, the box left of its target.
const char kRoom[] =
    "#####\n"
    "#   #\n"
    "#@$.#\n"
    "#   #\n"
    "#####\n";
// kRoom turned a quarter with the clock (the man on the corresponding cell).
const char kRoomTurned[] =
    "#####\n"
    "# @ #\n"
    "# $ #\n"
    "# . #\n"
    "#####\n";
// kRoom with the man in a corner of the same area.
const char kRoomManCorner[] =
    "#####\n"
    "#@  #\n"
    "# $.#\n"
    "#   #\n"
    "#####\n";
// kRoom with the box one row lower.
const char kRoomBoxMoved[] =
    "#####\n"
    "#   #\n"
    "#@ .#\n"
    "# $ #\n"
    "#####\n";
// A larger room, and the same room with a free-standing pillar.
const char kHall[] =
    "#######\n"
    "#     #\n"
    "#     #\n"
    "#@$.  #\n"
    "#     #\n"
    "#######\n";
const char kHallPillar[] =
    "#######\n"
    "#     #\n"
    "#   # #\n"
    "#@$.  #\n"
    "#     #\n"
    "#######\n";
// A column of boxes parts the room; the man on the left, then on the right.
const char kSplit[] =
    "#####\n"
    "#.$ #\n"
    "#@$.#\n"
    "#.$ #\n"
    "#####\n";
const char kSplitOther[] =
    "#####\n"
    "#.$ #\n"
    "# $+#\n"
    "#.$ #\n"
    "#####\n";
// Invalid levels: no man; one box for two targets; open on the right.
const char kNoMan[] =
    "#####\n"
    "# $.#\n"
    "#####\n";
const char kTwoTargets[] =
    "#####\n"
    "#@$.#\n"
    "#  .#\n"
    "#####\n";
const char kOpen[] =
    "#####\n"
    "#\n"
    "#@$.#\n"
    "#   #\n"
    "#####\n";

// How the program shows a path that it made by walking into folders
// ("dir/a.txt" is "dir\\a.txt" on Windows), and the pattern it lists a
// folder with ("dir/*", "dir\\*.*"). Paths as named keep what was typed.
inline std::string W(const std::string& path) { return test_support::Walked(path); }
// Text as JSON writes it inside a string: with its backslashes doubled
// (Windows paths have them).
inline std::string InJson(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}
inline std::string Listed(const std::string& folder) {
  return W(folder) + test_support::kWalkPattern;
}

class E2eTest : public ::testing::Test {
 protected:
  // Writes a file (and its folders) below the scratch folder.
  void Write(const std::string& name, const std::string& text) {
    test_support::WriteFile(folder_.File(name), text);
  }
  test_support::ProgramResult Run(const std::vector<std::string>& args) {
    return test_support::RunProgram(args, folder_.path());
  }
  // Expects exactly this output after the banner, this standard error and
  // this exit code.
  void Expect(const test_support::ProgramResult& result, const std::string& out,
              const std::string& err, int exitCode = 0) {
    EXPECT_EQ(result.out, test_support::AsPrinted(test_support::Banner() + out));
    EXPECT_EQ(result.err, test_support::AsPrinted(err));
    EXPECT_EQ(result.exitCode, exitCode);
  }
  const std::string& cwd() const { return folder_.path(); }
  // A path found in the scratch folder as dump headers give it: made
  // absolute with the current folder as the system names it.
  std::string FullPath(const std::string& found) const {
    return test_support::RealPath(cwd()) + test_support::kWalkSeparator + found;
  }
  std::string File(const std::string& name) const { return folder_.File(name); }

 private:
  test_support::ScratchFolder folder_;
};

}  // namespace e2e

#endif  // SOKOTWIN_TESTS_E2E_FIXTURE_H_
