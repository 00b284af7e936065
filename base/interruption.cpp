// The text written when the program is interrupted (see interruption.h).
// While it is replaced its length is 0, so a handler that runs meanwhile
// writes nothing rather than a mixture.
#include "base/interruption.h"

#include <atomic>
#include <cstring>

namespace platform {
namespace {

char interruptText[kInterruptTextSize];
std::atomic<size_t> interruptLength{0};
static_assert(std::atomic<size_t>::is_always_lock_free, "read in a signal handler");

}  // namespace

void SetInterruptText(const std::string& text) {
  interruptLength.store(0);
  const size_t length = text.size() < kInterruptTextSize ? text.size() : kInterruptTextSize;
  memcpy(interruptText, text.data(), length);
  interruptLength.store(length);
}

const char* InterruptText(size_t* length) {
  *length = interruptLength.load();
  return interruptText;
}

}  // namespace platform
