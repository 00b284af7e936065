// Interruptions on POSIX systems (see interruption.h): SIGINT and SIGTERM
// write the text, then take their default action again and are raised once
// more, so that the program ends by the signal as it would have.
#include "base/interruption.h"

#include <signal.h>
#include <unistd.h>

namespace platform {
namespace {

void OnSignal(int signal) {
  size_t length = 0;
  const char* text = InterruptText(&length);
  if (length > 0) {
    ssize_t written = write(STDERR_FILENO, text, length);
    static_cast<void>(written);  // nothing else can be done here
  }
  struct sigaction byDefault = {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  raise(signal);
}

void Watch(int signal) {
  struct sigaction previous = {};
  if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void WatchInterruptions() {
  static const bool watched = [] {
    Watch(SIGINT);
    Watch(SIGTERM);
    return true;
  }();
  static_cast<void>(watched);
}

}  // namespace platform
