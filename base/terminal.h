// What a status line kept on standard error needs to know of it: whether
// it is a terminal (not a file, a pipe or a null device), and how many
// columns wide; and whether standard output is a terminal too, where the
// run's lines would meet the status line. One implementation per platform
// (terminal_posix.cpp).
#ifndef SOKOTWIN_BASE_TERMINAL_H_
#define SOKOTWIN_BASE_TERMINAL_H_

namespace platform {

bool StandardErrorIsTerminal();
bool StandardOutputIsTerminal();

// The width of the terminal on standard error, asked anew on every call
// (its window may be resized); 0 when standard error is no terminal or
// the terminal does not tell.
int StandardErrorColumns();

}  // namespace platform

#endif  // SOKOTWIN_BASE_TERMINAL_H_
