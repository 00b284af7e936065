// Pseudo-terminal runner for the end-to-end tests (see terminal_run.h).
#include "tests/terminal_run.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

#include "tests/test_support.h"

namespace test_support {
namespace {

// The terminal's side that the program gets: the given width, output
// passed through as written. -1 when it cannot be made.
int OpenProgramSide(int master, int columns) {
  if (grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  const char* name = ptsname(master);
  if (name == nullptr) return -1;
  int side = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (side < 0) return -1;
  struct termios settings;
  struct winsize size = {};
  size.ws_row = 24;
  size.ws_col = static_cast<unsigned short>(columns);
  if (tcgetattr(side, &settings) != 0 || ioctl(side, TIOCSWINSZ, &size) != 0) {
    close(side);
    return -1;
  }
  settings.c_oflag &= ~OPOST;
  tcsetattr(side, TCSANOW, &settings);
  return side;
}

// Everything the terminal receives until the last program side is closed
// (the program ended) or the deadline passes; onReceived, when set, hears
// of every addition.
std::string ReadUntilClosed(int master, std::chrono::steady_clock::time_point deadline,
                            const std::function<void(const std::string&)>& onReceived) {
  std::string received;
  char buffer[4096];
  while (std::chrono::steady_clock::now() < deadline) {
    struct pollfd ready = {master, POLLIN, 0};
    if (poll(&ready, 1, 50) <= 0) continue;
    ssize_t got = read(master, buffer, sizeof buffer);
    if (got > 0) {
      received.append(buffer, static_cast<size_t>(got));
      if (onReceived) onReceived(received);
    } else if (got == 0 || errno != EINTR) {
      break;  // EIO: no program side is open any more
    }
  }
  return received;
}

}  // namespace

TerminalResult RunOnTerminal(const TerminalRun& run) {
  TerminalResult result;
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return result;
  fcntl(master, F_SETFD, FD_CLOEXEC);
  int side = OpenProgramSide(master, run.columns);
  ScratchFolder captures;
  std::string outPath = captures.File("stdout");
  int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  int out = run.standardOutputToo
                ? side
                : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  pid_t child = -1;
  if (side >= 0 && in >= 0 && out >= 0) {
    child = StartProgram(run.program, run.args, run.cwd, in, out, side);
    if (child > 0 && run.onStarted) run.onStarted(child);
  }
  for (int fd : {side, in, run.standardOutputToo ? -1 : out}) {
    if (fd >= 0) close(fd);
  }
  if (child > 0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(run.timeoutSeconds);
    result.terminal = ReadUntilClosed(master, deadline, run.onReceived);
    result.exitCode = WaitForProgram(child, deadline);
    if (!run.standardOutputToo) result.out = ReadFile(outPath);
  }
  close(master);
  return result;
}

}  // namespace test_support
