// The program under test and its banner (see program_run.h); the runner
// itself is per platform (program_run_posix.cpp, program_run_win32.cpp).
#include "tests/program_run.h"

#include <cstdlib>

namespace test_support {

std::string ProgramPath() {
#ifdef SOKOTWIN_BINARY
  return SOKOTWIN_BINARY;
#else
  return "sokotwin";
#endif
}

std::vector<std::string> WithTestThreads(const std::vector<std::string>& args) {
  const char* threads = std::getenv("SOKOTWIN_TEST_THREADS");
  if (threads == nullptr || *threads == 0 || args.empty()) return args;
  const std::string option = "--threads=";
  for (const std::string& arg : args) {
    if (arg.compare(0, option.size(), option) == 0) return args;
  }
  std::vector<std::string> extended = args;
  extended.push_back(option + threads);
  return extended;
}

std::string Banner() { return "Sokoban duplicate level search.\nsokotwin 1.0.0\n"; }

}  // namespace test_support
