// The run proper, once the command line has been read and checked: the
// reports (the text, and the JSON report of --json), the dump file, the
// collection pass over the collection folder with its summary, and the
// named pass over the arguments with each argument's totals.
#ifndef SOKOTWIN_APP_RUN_PASSES_H_
#define SOKOTWIN_APP_RUN_PASSES_H_

#include "app/run_config.h"

// Returns the exit code: 1 when the dump file or the JSON report's file
// cannot be used (nothing is read then) or a write to either failed, else 0.
int RunPasses(const RunConfig& config, int argc, const char* const* argv);

#endif  // SOKOTWIN_APP_RUN_PASSES_H_
