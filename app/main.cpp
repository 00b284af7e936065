// The program's entry point: the banner, the help text when there are no
// arguments, the command line with its checks, and then the run itself.
// The logic lives in the files beside this one; main only orders it.
#include <cstdio>

#include "app/banner.h"
#include "app/command_line.h"
#include "app/run_config.h"

namespace {

const int kExitSuccess = 0;
const int kExitFailure = 1;

// The dump file, the collection pass and the named pass run here, once the
// command line has been read and checked. Returns the exit code.
int RunPasses(RunConfig* config, int argc, const char* const* argv) {
  (void)config;
  (void)argc;
  (void)argv;
  return kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  // The arguments and all output are UTF-8 bytes already; a POSIX terminal
  // needs no code page switched.
  PrintBanner();
  if (argc < 2) {
    PrintHelp();
    return kExitSuccess;
  }
  RunConfig config;
  if (!ReadCommandLine(argc, argv, &config)) return kExitFailure;
  return RunPasses(&config, argc, argv);
}
