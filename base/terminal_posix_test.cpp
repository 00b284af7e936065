// Standard error and standard output as a terminal: a pseudo-terminal of a
// known width is one, a file is none. Both streams are pointed at each for
// the duration of a check and given back afterwards.
#include "base/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/test_support.h"

namespace {

// Points a standard stream (its descriptor, its stdio stream) at fd while
// it lives.
class StreamOn {
 public:
  StreamOn(int stream, FILE* file, int fd) : stream_(stream), saved_(dup(stream)) {
    fflush(file);
    dup2(fd, stream);
  }
  ~StreamOn() {
    dup2(saved_, stream_);
    close(saved_);
  }

 private:
  int stream_;
  int saved_;
};

struct Answer {
  bool errorTerminal;
  bool outputTerminal;
  int columns;
};

Answer AskWith(int fd) {
  StreamOn error(STDERR_FILENO, stderr, fd);
  StreamOn output(STDOUT_FILENO, stdout, fd);
  return {platform::StandardErrorIsTerminal(), platform::StandardOutputIsTerminal(),
          platform::StandardErrorColumns()};
}

TEST(TerminalTest, PseudoTerminalOfKnownWidth) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  for (unsigned short width : {80, 37, 0}) {
    struct winsize size = {};
    size.ws_row = 24;
    size.ws_col = width;
    ASSERT_EQ(ioctl(slave, TIOCSWINSZ, &size), 0);
    Answer answer = AskWith(slave);
    EXPECT_TRUE(answer.errorTerminal);
    EXPECT_TRUE(answer.outputTerminal);
    EXPECT_EQ(answer.columns, width);  // 0: the terminal does not tell
  }
  close(slave);
  close(master);
}

TEST(TerminalTest, FileAndNullDeviceAreNoTerminal) {
  test_support::ScratchFolder scratch;
  int file = open(scratch.File("err").c_str(), O_WRONLY | O_CREAT, 0600);
  int null = open("/dev/null", O_WRONLY);
  ASSERT_GE(file, 0);
  ASSERT_GE(null, 0);
  for (int fd : {file, null}) {
    Answer answer = AskWith(fd);
    EXPECT_FALSE(answer.errorTerminal);
    EXPECT_FALSE(answer.outputTerminal);
    EXPECT_EQ(answer.columns, 0);
  }
  close(file);
  close(null);
}

}  // namespace
