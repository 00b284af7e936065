// Child-process runner for the end-to-end tests (see program_run.h).
#include "tests/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/test_support.h"

namespace test_support {

std::string ProgramPath() {
#ifdef SOKOTWIN_BINARY
  return SOKOTWIN_BINARY;
#else
  return "sokotwin";
#endif
}

std::string Banner() { return "Sokoban duplicate level search.\nsokotwin 1.0.0\n"; }

namespace {

// Runs the program; its standard output goes to the descriptor closedPipe
// when that is not negative, else to the file outPath.
ProgramResult Run(const std::vector<std::string>& args, const std::string& cwd,
                  int timeoutSeconds, int closedPipe) {
  ScratchFolder captures;
  std::string outPath = captures.File("stdout");
  std::string errPath = captures.File("stderr");
  std::string program = ProgramPath();
  ProgramResult result;

  pid_t child = fork();
  if (child == 0) {
    // A test runner may itself ignore the broken-pipe signal; the program
    // must not rely on having inherited that.
    signal(SIGPIPE, SIG_DFL);
    int in = open("/dev/null", O_RDONLY);
    int out = closedPipe >= 0 ? closedPipe
                              : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || chdir(cwd.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (child < 0) return result;

  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& args, const std::string& cwd,
                         int timeoutSeconds) {
  return Run(args, cwd, timeoutSeconds, -1);
}

ProgramResult RunProgramIntoClosedPipe(const std::vector<std::string>& args,
                                       const std::string& cwd, int timeoutSeconds) {
  int ends[2];
  if (pipe(ends) != 0) return ProgramResult();
  close(ends[0]);  // the reader is gone before the first write
  ProgramResult result = Run(args, cwd, timeoutSeconds, ends[1]);
  close(ends[1]);
  return result;
}

}  // namespace test_support
