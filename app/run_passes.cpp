// The reports, the dump file, the collection pass and the named pass (see
// run_passes.h).
#include "app/run_passes.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "app/command_line.h"
#include "app/run_summary.h"
#include "app/status_line_report.h"
#include "search/collection_run.h"
#include "search/dump_lines.h"
#include "search/json_report.h"
#include "search/output_destination.h"
#include "search/report_fan_out.h"
#include "search/text_report.h"

namespace {

// The collection (or each library folder in turn) is read first; without
// -c its levels are only entered as the reference the named arguments are
// compared with. One separator and one summary close it.
void CollectionPass(const RunConfig& config, CollectionRun* run, RunReport* report) {
  if (config.SkipsCollectionPass()) return;
  SearchSettings settings = config;
  settings.namedPass = false;
  run->BeginPass(settings);
  if (config.libraryFolders.empty()) {
    run->ProcessPath(config.collectionFolder.Text());
  } else {
    for (const VString& folder : config.libraryFolders) run->ProcessLibrary(folder.Text());
  }
  report->CollectionPassEnded();
  ReportCollectionSummary(settings, run->counters(), run->allEntries(), report);
}

// Every argument again, in order: the positional options change the
// settings for the arguments after them, everything else is walked as a
// pass of its own and gets its own totals.
void NamedPass(const RunConfig& config, CollectionRun* run, int argc, const char* const* argv,
               RunReport* report) {
  SearchSettings settings = NamedPassSettings(config);
  for (int i = 1; i < argc; ++i) {
    if (ApplyPositionalOption(&settings, argv[i])) continue;
    run->BeginPass(settings);
    run->ProcessPath(argv[i]);
    ReportArgumentSummary(run->counters(), argv[i], report);
  }
}

}  // namespace

int RunPasses(const RunConfig& config, int argc, const char* const* argv) {
  TextReport text(config,
                  config.JsonReplacesText() ? TextParts::kStandardErrorOnly : TextParts::kAll);
  // --json: the JSON report beside the text, or in its place. Its file is
  // opened before the dump file, so that a refused dump leaves at most an
  // empty JSON file behind, which the next run takes over.
  OutputDestination jsonOutput;
  if (config.JsonReplacesText()) {
    jsonOutput.OpenStandardOutput(&text);
  } else if (config.WritesJson() && !jsonOutput.OpenFile(config.jsonName.Text(), &text)) {
    return EXIT_FAILURE;
  }
  JsonReport json(config, &jsonOutput);
  // On a terminal, a long run shows how far it has got; the line joins the
  // reports first.
  ReportFanOut report;
  RunStatusLine statusLine(&report);
  report.Add(&text);
  if (config.WritesJson()) report.Add(&json);

  std::unique_ptr<DumpLines> dumpFile;
  if (!config.dumpFileName.IsEmpty()) {
    std::unique_ptr<OutputDestination> dumpOutput(new OutputDestination);
    if (!dumpOutput->OpenFile(config.dumpFileName.Text(), &report)) return EXIT_FAILURE;
    // Named as the JSON report's file too: refused before either is written,
    // so that the file stays empty for the next run.
    if (dumpOutput->FileIdentity() == jsonOutput.FileIdentity()) {
      report.DumpFileTrouble(DumpTrouble::kSameFile, config.dumpFileName.Text());
      return EXIT_FAILURE;
    }
    dumpFile.reset(new DumpLines(std::move(dumpOutput)));
  }
  {
    CollectionRun run(config, dumpFile.get(), &report, config.threads);
    run.PassOver(jsonOutput.FileIdentity());
    CollectionPass(config, &run, &report);
    NamedPass(config, &run, argc, argv, &report);
  }
  bool writeFailed = false;
  if (dumpFile) {
    dumpFile->Flush();  // the last levels are still in its buffer
    writeFailed = dumpFile->WriteFailed();
  }
  report.RunEnded();
  writeFailed = writeFailed || jsonOutput.WriteFailed();
  dumpFile.reset();  // closes the dump file
  return writeFailed ? EXIT_FAILURE : EXIT_SUCCESS;
}
