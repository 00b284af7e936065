// End to end on a terminal: the program with its standard error, or both
// its streams, on a pseudo-terminal. A run shorter than a second writes to
// the terminal exactly what it writes to a redirected standard error; and
// the harness itself hands the program a terminal of the asked width and
// passes every byte through unchanged.
#include <string>

#include "tests/e2e_fixture.h"
#include "tests/terminal_run.h"

namespace e2e {
namespace {

class TerminalTest : public E2eTest {
 protected:
  test_support::TerminalResult RunOnTerminal(const std::vector<std::string>& args,
                                             bool standardOutputToo) {
    test_support::TerminalRun run;
    run.args = args;
    run.cwd = cwd();
    run.standardOutputToo = standardOutputToo;
    return test_support::RunOnTerminal(run);
  }
};

TEST_F(TerminalTest, ShortRunWritesWhatARedirectedRunWrites) {
  Write("Collections/base.txt", std::string(kRoom) + "\n" + kSplit);
  Write("a.txt", std::string(kRoomTurned) + "\n" + kHall);
  const std::vector<std::string> argumentLists[] = {
      {"a.txt"},          {"-c", "-m", "a.txt"}, {"-C"},
      {"missing.txt"},    {"-x"},                {"-C", "-uout.txt"},
  };
  for (const std::vector<std::string>& args : argumentLists) {
    SCOPED_TRACE(testing::PrintToString(args));
    test_support::ProgramResult redirected = Run(args);
    test_support::TerminalResult onTerminal = RunOnTerminal(args, false);
    EXPECT_EQ(onTerminal.terminal, redirected.err);
    EXPECT_EQ(onTerminal.out, redirected.out);
    EXPECT_EQ(onTerminal.exitCode, redirected.exitCode);
  }
}

TEST_F(TerminalTest, BothStreamsOnTheTerminalArriveInOrder) {
  test_support::TerminalResult result = RunOnTerminal({"-c!", "missing.txt"}, true);
  EXPECT_EQ(result.terminal, test_support::Banner() +
                                 "No file (or directory) <missing.txt>!\n"
                                 "\nTotal number of levels in missing.txt: 0\n");
  EXPECT_EQ(result.exitCode, 0);
}

TEST_F(TerminalTest, ProgramGetsATerminalOfTheAskedWidth) {
  for (int columns : {80, 37}) {
    test_support::TerminalRun run;
    run.program = "/bin/sh";
    run.args = {"-c", "test -t 2 && stty size <&2 >&2"};
    run.cwd = cwd();
    run.columns = columns;
    test_support::TerminalResult result = test_support::RunOnTerminal(run);
    EXPECT_EQ(result.terminal, "24 " + std::to_string(columns) + "\n");
    EXPECT_EQ(result.exitCode, 0);
  }
}

}  // namespace
}  // namespace e2e
