// Standard streams on POSIX (see standard_streams.h): the broken-pipe signal
// is ignored, so a write to a pipe without a reader returns EPIPE instead
// of killing the process. Output and arguments are UTF-8 bytes already.
#include "base/standard_streams.h"

#include <signal.h>

namespace platform {

void SetUpStandardStreams() { signal(SIGPIPE, SIG_IGN); }

}  // namespace platform
