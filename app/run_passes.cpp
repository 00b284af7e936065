// The dump file, the collection pass and the named pass (see run_passes.h).
#include "app/run_passes.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/command_line.h"
#include "app/run_summary.h"
#include "search/collection_run.h"
#include "search/dump_lines.h"
#include "search/run_counters.h"

namespace {

// The collection is read first; without -c its levels are only entered as
// the reference the named arguments are compared with.
void CollectionPass(RunConfig* config, RunCounters* counters, CollectionRun* run) {
  config->namedPass = false;
  if (config->SkipsCollectionPass()) return;
  run->ProcessPath(config->collectionFolder.Text());
  fflush(stdout);
  fprintf(stderr, "-------\n");
  PrintCollectionSummary(*config, counters, run->allEntries(), run->levelIndex().Count());
}

// Every argument again, in order: the positional options change the
// settings for the arguments after them, everything else is walked and
// gets its own totals.
void NamedPass(RunConfig* config, RunCounters* counters, CollectionRun* run, int argc,
               const char* const* argv) {
  BeginNamedPass(config);
  for (int i = 1; i < argc; ++i) {
    if (ApplyPositionalOption(config, argv[i])) continue;
    counters->totalLevels = 0;
    counters->uniqueLevels = 0;
    counters->duplicateLevels = 0;
    counters->noManLevels = 0;
    counters->boxTargetLevels = 0;
    counters->notClosedLevels = 0;
    run->ProcessPath(argv[i]);
    PrintArgumentSummary(*counters, argv[i]);
  }
}

}  // namespace

int RunPasses(RunConfig* config, int argc, const char* const* argv) {
  std::unique_ptr<DumpLines> dumpFile;
  if (!config->dumpFileName.IsEmpty()) {
    dumpFile.reset(new DumpLines(config->dumpFileName.Text()));
    if (!dumpFile->ready) return EXIT_FAILURE;
  }
  RunCounters counters;
  {
    CollectionRun run(config, &counters, dumpFile.get());
    CollectionPass(config, &counters, &run);
    NamedPass(config, &counters, &run, argc, argv);
  }
  fflush(stdout);
  bool writeFailed = false;
  if (dumpFile) {
    dumpFile->Flush();  // the last levels are still in its buffer
    writeFailed = dumpFile->WriteFailed();
  }
  dumpFile.reset();  // closes the dump file
  return writeFailed ? EXIT_FAILURE : EXIT_SUCCESS;
}
