// The program's entry point: the banner, the help text when there are no
// arguments, the command line with its checks, and then the run itself.
// The logic lives in the files beside this one; main only orders it.
#include <cstdlib>

#include "app/banner.h"
#include "app/command_line.h"
#include "app/run_config.h"
#include "app/run_passes.h"
#include "base/program_arguments.h"

int main(int argc, char** argv) {
  PrepareConsole();
  PrintBanner();
  ProgramArguments arguments(argc, argv);
  if (arguments.Count() < 2) {
    PrintHelp();
    return EXIT_SUCCESS;
  }
  RunConfig config;
  if (!ReadCommandLine(arguments.Count(), arguments.Values(), &config)) return EXIT_FAILURE;
  return RunPasses(&config, arguments.Count(), arguments.Values());
}
