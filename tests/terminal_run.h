// Runs a program with its standard error (and, when asked, its standard
// output) on a pseudo-terminal of a given width, and collects every byte it
// wrote there, for the end-to-end tests of what the program shows on a
// terminal. The terminal passes the bytes through unchanged (no CR added
// before LF), so they can be compared exactly.
#ifndef SOKOTWIN_TESTS_TERMINAL_RUN_H_
#define SOKOTWIN_TESTS_TERMINAL_RUN_H_

#include <functional>
#include <string>
#include <vector>

#include "tests/program_run.h"

namespace test_support {

struct TerminalRun {
  std::vector<std::string> args;
  std::string cwd;
  bool standardOutputToo = false;  // else standard output goes to a file
  int columns = 80;
  int timeoutSeconds = 60;
  std::string program = ProgramPath();
  // Called, when set, each time the terminal has received more, with all it
  // received so far; a test acts on what the program shows while it runs.
  std::function<void(const std::string& received)> onReceived;
  // Called, when set, with the program's process id once it has started.
  std::function<void(pid_t child)> onStarted;
};

struct TerminalResult {
  std::string terminal;  // what the terminal received, in order
  std::string out;       // standard output, when it went to a file
  int exitCode = -1;     // -1: did not exit normally, or could not start
};

TerminalResult RunOnTerminal(const TerminalRun& run);

}  // namespace test_support

#endif  // SOKOTWIN_TESTS_TERMINAL_RUN_H_
