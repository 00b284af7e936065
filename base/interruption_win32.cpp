// Interruptions on Windows (see interruption.h): the console's Ctrl-C,
// Ctrl-Break and close events write the text on the handler's own thread,
// then leave the event to the next handler, the system's, which ends the
// program.
#include "base/interruption.h"

#include <windows.h>

namespace platform {
namespace {

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    size_t length = 0;
    const char* text = InterruptText(&length);
    DWORD written = 0;
    if (length > 0) {
      WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(length), &written,
                nullptr);
    }
  }
  return FALSE;
}

}  // namespace

void WatchInterruptions() {
  static const bool watched = SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
  static_cast<void>(watched);
}

}  // namespace platform
