// Runs the built program as a child process in a given folder and collects
// what it printed and its exit code, for the end-to-end tests; the start
// and the wait are also open to runners that attach the program to other
// files (terminal_run.h).
#ifndef SOKOTWIN_TESTS_PROGRAM_RUN_H_
#define SOKOTWIN_TESTS_PROGRAM_RUN_H_

#ifndef _WIN32
#include <sys/types.h>
#endif

#include <chrono>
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

// The arguments a test gives, with "--threads=N" after them when the
// environment variable SOKOTWIN_TEST_THREADS holds N, so that the suite can
// run once more with another thread count. A run without arguments (the
// help) and a run that names its threads itself are left as they are.
std::vector<std::string> WithTestThreads(const std::vector<std::string>& args);

// The fixed first lines every run prints.
std::string Banner();

// Text as the program prints it on this platform: unchanged on POSIX; on
// Windows, where standard output and error are in text mode, every "\n"
// becomes CR LF.
std::string AsPrinted(const std::string& text);

#ifndef _WIN32
// RunProgram with standard output a pipe whose reader has already gone, as
// when the report is piped into a program that quit: every write to it
// fails. out stays empty.
ProgramResult RunProgramIntoClosedPipe(const std::vector<std::string>& args,
                                       const std::string& cwd, int timeoutSeconds = 60);

// RunProgram with standard output into the file at path, opened for
// writing as it is (a device such as /dev/full: every write fails). out
// stays empty.
ProgramResult RunProgramInto(const std::string& path, const std::vector<std::string>& args,
                             const std::string& cwd, int timeoutSeconds = 60);

// Starts program with args in folder cwd, with the descriptors in, out and
// err as its standard input, output and error (the caller closes its own
// copies; -1 starts it with that stream closed), and the broken-pipe signal
// at its default. The child's id, or
// -1 when it could not be started; a child that cannot change to cwd or run
// the program exits with 127.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& cwd, int in, int out, int err);

// Waits for a started child until the deadline and kills it after that.
// Its exit code, or -1 when it did not exit normally.
int WaitForProgram(pid_t child, std::chrono::steady_clock::time_point deadline);
#endif

}  // namespace test_support

#endif  // SOKOTWIN_TESTS_PROGRAM_RUN_H_
