// Runs the built program as a child process in a given folder and collects
// what it printed and its exit code, for the end-to-end tests.
#ifndef SOKOTWIN_TESTS_PROGRAM_RUN_H_
#define SOKOTWIN_TESTS_PROGRAM_RUN_H_

#include <string>
#include <vector>

namespace test_support {

struct ProgramResult {
  std::string out;
  std::string err;
  int exitCode = -1;  // -1: did not exit normally (signal, could not start)
};

// Runs the program with args in folder cwd, standard input from the null
// device, standard output and error into files (text mode on Windows: CR LF).
// A run that has not ended after timeoutSeconds is killed (exitCode -1).
ProgramResult RunProgram(const std::vector<std::string>& args, const std::string& cwd,
                         int timeoutSeconds = 60);

// The program under test.
std::string ProgramPath();

// The fixed first lines every run prints.
std::string Banner();

// Text as the program prints it on this platform: unchanged on POSIX; on
// Windows, where standard output and error are in text mode, every "\n"
// becomes CR LF.
std::string AsPrinted(const std::string& text);

}  // namespace test_support

#endif  // SOKOTWIN_TESTS_PROGRAM_RUN_H_
