// What stays on the screen when the program is stopped from outside: by
// Ctrl-C or a request to end (SIGINT, SIGTERM; on Windows Ctrl-C, Ctrl-Break
// and closing the console). A text set here (the bytes that erase the status
// line) is written to standard error first; the program then ends as it
// would have without it. The text lives in a buffer of fixed size that the
// handler reads without a lock, as a signal handler must. One
// implementation per platform (interruption_posix.cpp).
#ifndef SOKOTWIN_BASE_INTERRUPTION_H_
#define SOKOTWIN_BASE_INTERRUPTION_H_

#include <cstddef>
#include <string>

namespace platform {

// Installs the handlers once; a signal the program was started to ignore
// stays ignored.
void WatchInterruptions();

// The text to write when interrupted (empty: nothing), cut to
// kInterruptTextSize bytes.
void SetInterruptText(const std::string& text);
constexpr size_t kInterruptTextSize = 1024;

// The text as the handlers read it: its bytes and length (0: none).
const char* InterruptText(size_t* length);

}  // namespace platform

#endif  // SOKOTWIN_BASE_INTERRUPTION_H_
