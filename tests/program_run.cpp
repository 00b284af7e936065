// The program under test and its banner (see program_run.h); the runner
// itself is per platform (program_run_posix.cpp, program_run_win32.cpp).
#include "tests/program_run.h"

namespace test_support {

std::string ProgramPath() {
#ifdef SOKOTWIN_BINARY
  return SOKOTWIN_BINARY;
#else
  return "sokotwin";
#endif
}

std::string Banner() { return "Sokoban duplicate level search.\nsokotwin 1.0.0\n"; }

}  // namespace test_support
