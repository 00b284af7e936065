// The program's entry point: the banner (unless --json=- takes standard
// output), the help text when there are no arguments, the command line with
// its checks, the texts of --help and --version, and then the run itself.
// The logic lives in the files beside this one; main only orders it.
#include <cstdlib>

#include "app/banner.h"
#include "app/command_line.h"
#include "app/run_config.h"
#include "app/run_passes.h"
#include "base/program_arguments.h"
#include "base/standard_streams.h"

int main(int argc, char** argv) {
  // The console takes UTF-8; a reader that goes away makes writes fail and
  // never ends the run: the report is then lost, but the dump is written to
  // its end.
  platform::SetUpStandardStreams();
  ProgramArguments arguments(argc, argv);
  // With the JSON report on standard output nothing else may go there.
  if (!JsonTakesStandardOutput(arguments.Count(), arguments.Values())) PrintBanner();
  if (arguments.Count() < 2) {
    PrintHelp();
    return EXIT_SUCCESS;
  }
  RunConfig config;
  if (!ReadCommandLine(arguments.Count(), arguments.Values(), &config)) return EXIT_FAILURE;
  if (config.infoRequest != InfoRequest::kNone) {
    // --version: the banner is all there is to say.
    if (config.infoRequest == InfoRequest::kHelp) PrintLongHelp();
    return EXIT_SUCCESS;
  }
  return RunPasses(config, arguments.Count(), arguments.Values());
}
