// Standard streams on POSIX (see standard_streams.h): a standard descriptor
// that the process was started without is opened on the null device, and
// the broken-pipe signal is ignored, so a write to a pipe without a reader
// returns EPIPE instead of killing the process. Output and arguments are
// UTF-8 bytes already.
#include "base/standard_streams.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace platform {

namespace {

// Started with 0, 1 or 2 closed (">&-"), the first file the program opens
// would get that number, and the text report would be written into the
// dump or JSON file. open gives the lowest free number, so taking them in
// order fills each closed one with the null device.
void OpenClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

}  // namespace

void SetUpStandardStreams() {
  OpenClosedStandardDescriptors();
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace platform
