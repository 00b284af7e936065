// Child-process runner for the end-to-end tests on POSIX systems: fork, the
// standard streams redirected to files or descriptors, execv (see
// program_run.h).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/program_run.h"
#include "tests/test_support.h"

namespace test_support {

std::string AsPrinted(const std::string& text) { return text; }

pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& cwd, int in, int out, int err) {
  pid_t child = fork();
  if (child != 0) return child;
  // A test runner may itself ignore the broken-pipe signal; the program
  // must not rely on having inherited that.
  signal(SIGPIPE, SIG_DFL);
  const int streams[] = {in, out, err};
  for (int fd = 0; fd <= 2; ++fd) {
    if (streams[fd] < 0) {
      close(fd);
    } else {
      dup2(streams[fd], fd);
    }
  }
  if (chdir(cwd.c_str()) != 0) _exit(127);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  const std::vector<std::string> given = WithTestThreads(args);
  for (const std::string& arg : given) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

int WaitForProgram(pid_t child, std::chrono::steady_clock::time_point deadline) {
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// Runs the program; its standard output goes to the descriptor output
// when that is not negative, else to the file outPath.
ProgramResult Run(const std::vector<std::string>& args, const std::string& cwd,
                  int timeoutSeconds, int output) {
  ScratchFolder captures;
  std::string outPath = captures.File("stdout");
  std::string errPath = captures.File("stderr");
  ProgramResult result;

  int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  int out = output >= 0 ? output
                        : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  pid_t child = -1;
  if (in >= 0 && out >= 0 && err >= 0) child = StartProgram(ProgramPath(), args, cwd, in, out, err);
  for (int fd : {in, output >= 0 ? -1 : out, err}) {
    if (fd >= 0) close(fd);
  }
  if (child < 0) return result;

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  result.exitCode = WaitForProgram(child, deadline);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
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

ProgramResult RunProgramInto(const std::string& path, const std::vector<std::string>& args,
                             const std::string& cwd, int timeoutSeconds) {
  int output = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (output < 0) return ProgramResult();
  ProgramResult result = Run(args, cwd, timeoutSeconds, output);
  close(output);
  return result;
}

}  // namespace test_support
