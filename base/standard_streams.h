// What the process sets up about its standard streams before it prints
// anything. A standard stream that the process was started without is
// opened on the null device (POSIX) before any file is opened, so that no
// output file takes its number and the report with it. A write to a pipe
// whose reader has gone (a report piped into "head", a dump file that is a
// FIFO whose reader quit) must fail as a write, so that the run decides
// what that means, instead of ending the process on the spot; and a console
// shows the UTF-8 output as UTF-8. One implementation per platform
// (standard_streams_posix.cpp, standard_streams_win32.cpp).
#ifndef SOKOTWIN_BASE_STANDARD_STREAMS_H_
#define SOKOTWIN_BASE_STANDARD_STREAMS_H_

namespace platform {

// Call once, first thing in main, before anything is opened.
void SetUpStandardStreams();

}  // namespace platform

#endif  // SOKOTWIN_BASE_STANDARD_STREAMS_H_
