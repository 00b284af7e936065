// The texts the program prints before it starts working: the banner with
// the version line, the help shown when it is started without arguments,
// and the longer help of --help, which adds the long options.
#ifndef SOKOTWIN_APP_BANNER_H_
#define SOKOTWIN_APP_BANNER_H_

extern const char kProgramVersion[];

// "Sokoban duplicate level search." and the version line, on standard output.
void PrintBanner();
// An empty line and one line per option, on standard output.
void PrintHelp();
// PrintHelp, then one line per long option.
void PrintLongHelp();

#endif  // SOKOTWIN_APP_BANNER_H_
