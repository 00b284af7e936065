// The reports, the dump file, the collection pass and the named pass (see
// run_passes.h).
#include "app/run_passes.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/banner.h"
#include "app/command_line.h"
#include "app/run_summary.h"
#include "app/status_line_report.h"
#include "search/collection_run.h"
#include "search/dump_lines.h"
#include "search/html_report.h"
#include "search/json_report.h"
#include "search/library_names.h"
#include "search/output_destination.h"
#include "search/report_fan_out.h"
#include "search/run_counters.h"
#include "search/text_report.h"

namespace {

// The collection (or each library folder in turn) is read first; without
// -c its levels are only entered as the reference the named arguments are
// compared with. One separator and one summary close it.
std::vector<std::string> LibraryFolders(const RunConfig& config) {
  std::vector<std::string> folders;
  for (const VString& folder : config.libraryFolders) folders.emplace_back(folder.Text());
  return folders;
}

void CollectionPass(RunConfig* config, RunCounters* counters, CollectionRun* run,
                    RunReport* report) {
  config->namedPass = false;
  if (config->SkipsCollectionPass()) return;
  if (config->libraryFolders.empty()) {
    run->ProcessPath(config->collectionFolder.Text());
  } else {
    const std::vector<LibraryNames> names = NamesOfLibraries(LibraryFolders(*config));
    for (size_t i = 0; i < names.size(); ++i) {
      run->ProcessLibrary(config->libraryFolders[i].Text(), names[i]);
    }
  }
  report->CollectionPassEnded();
  ReportCollectionSummary(*config, counters, run->allEntries(), report);
}

// Every argument again, in order: the positional options change the
// settings for the arguments after them, everything else is walked and
// gets its own totals.
void NamedPass(RunConfig* config, RunCounters* counters, CollectionRun* run, int argc,
               const char* const* argv, RunReport* report) {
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
    ReportArgumentSummary(*counters, argv[i], report);
  }
}

// What the HTML page says was run: the arguments (each with blanks or
// quotes in single quotes), the time in UTC and the version.
HtmlHeading MakeHtmlHeading(int argc, const char* const* argv) {
  HtmlHeading heading;
  for (int i = 0; i < argc; ++i) {
    const std::string argument = argv[i];
    if (i > 0) heading.commandLine += ' ';
    if (argument.find_first_of(" \t'\"") == std::string::npos && !argument.empty()) {
      heading.commandLine += argument;
      continue;
    }
    heading.commandLine += '\'';
    for (char c : argument) {
      heading.commandLine += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    heading.commandLine += '\'';
  }
  const std::time_t now = std::time(nullptr);
  char date[64] = "";
  if (const std::tm* utc = std::gmtime(&now)) {
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", utc);
  }
  heading.date = date;
  heading.version = std::string("sokotwin ") + kProgramVersion;
  return heading;
}

// The report files opened so far (their identities): a later output named
// as one of them would find it holding that one's output, and is refused
// as not empty.
bool OpenedAlready(const platform::FileIdentity& identity,
                   const std::vector<platform::FileIdentity>& opened) {
  for (const platform::FileIdentity& earlier : opened) {
    if (earlier == identity) return true;
  }
  return false;
}

}  // namespace

int RunPasses(RunConfig* config, int argc, const char* const* argv) {
  TextReport text(*config,
                  config->JsonReplacesText() ? TextParts::kStandardErrorOnly : TextParts::kAll);
  if (!config->libraryFolders.empty()) text.NameLibraries(LibraryFolders(*config));
  // --json: the JSON report beside the text, or in its place. Its file is
  // opened before the dump file, so that a refused dump leaves at most an
  // empty JSON file behind, which the next run takes over.
  OutputDestination jsonOutput;
  if (config->JsonReplacesText()) {
    jsonOutput.OpenStandardOutput(&text);
  } else if (config->WritesJson() && !jsonOutput.OpenFile(config->jsonName.Text(), &text)) {
    return EXIT_FAILURE;
  }
  std::vector<platform::FileIdentity> reportFiles;
  if (config->WritesJson() && !config->JsonReplacesText()) {
    reportFiles.push_back(jsonOutput.FileIdentity());
  }
  JsonReport json(*config, &jsonOutput);
  // --html: the page, in a file of its own.
  OutputDestination htmlOutput;
  if (config->WritesHtml()) {
    if (!htmlOutput.OpenFile(config->htmlName.Text(), &text)) return EXIT_FAILURE;
    if (OpenedAlready(htmlOutput.FileIdentity(), reportFiles)) {
      text.DumpFileTrouble(DumpTrouble::kNotEmpty, config->htmlName.Text());
      return EXIT_FAILURE;
    }
    reportFiles.push_back(htmlOutput.FileIdentity());
  }
  std::unique_ptr<HtmlReport> html;
  // On a terminal, a long run shows how far it has got; the line joins the
  // reports first.
  ReportFanOut report;
  RunStatusLine statusLine(&report);
  report.Add(&text);
  if (config->WritesJson()) report.Add(&json);
  if (config->WritesHtml()) {
    html.reset(new HtmlReport(*config, MakeHtmlHeading(argc, argv), &htmlOutput));
    report.Add(html.get());
  }

  std::unique_ptr<DumpLines> dumpFile;
  if (!config->dumpFileName.IsEmpty()) {
    dumpFile.reset(new DumpLines(config->dumpFileName.Text(), &report));
    if (!dumpFile->ready) return EXIT_FAILURE;
    // Named as a report's file too: that one holds it now.
    if (OpenedAlready(dumpFile->OutputIdentity(), reportFiles)) {
      report.DumpFileTrouble(DumpTrouble::kNotEmpty, config->dumpFileName.Text());
      return EXIT_FAILURE;
    }
  }
  RunCounters counters;
  {
    CollectionRun run(*config, &counters, dumpFile.get(), &report, config->threads);
    for (const platform::FileIdentity& reportFile : reportFiles) run.PassOver(reportFile);
    CollectionPass(config, &counters, &run, &report);
    NamedPass(config, &counters, &run, argc, argv, &report);
  }
  bool writeFailed = false;
  if (dumpFile) {
    dumpFile->Flush();  // the last levels are still in its buffer
    writeFailed = dumpFile->WriteFailed();
  }
  report.RunEnded();
  writeFailed = writeFailed || jsonOutput.WriteFailed() || htmlOutput.WriteFailed();
  dumpFile.reset();  // closes the dump file
  return writeFailed ? EXIT_FAILURE : EXIT_SUCCESS;
}
