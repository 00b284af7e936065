// The reports, the dump file, the collection pass and the named pass (see
// run_passes.h).
#include "app/run_passes.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/banner.h"
#include "app/command_line.h"
#include "app/run_summary.h"
#include "app/status_line_report.h"
#include "base/path_rules.h"
#include "search/collection_run.h"
#include "search/dump_lines.h"
#include "search/html_report.h"
#include "search/json_report.h"
#include "search/library_index.h"
#include "search/library_names.h"
#include "search/output_destination.h"
#include "search/report_fan_out.h"
#include "search/text_report.h"

namespace {

// --exit-code: a level of the named pass was reported as a duplicate.
const int kExitDuplicates = 2;

std::vector<std::string> LibraryFolders(const RunConfig& config) {
  std::vector<std::string> folders;
  for (const VString& folder : config.libraryFolders) folders.emplace_back(folder.Text());
  return folders;
}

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
    const std::vector<LibraryNames> names = NamesOfLibraries(LibraryFolders(config));
    for (size_t i = 0; i < names.size(); ++i) {
      run->ProcessLibrary(config.libraryFolders[i].Text(), names[i]);
    }
  }
  report->CollectionPassEnded();
  ReportCollectionSummary(settings, run->counters(), run->allEntries(),
                          run->groupedSimilarLines(), report);
}

// Every argument again, in order: the positional options change the
// settings for the arguments after them, everything else is walked as a
// pass of its own and gets its own totals. True when a level was reported
// as a duplicate.
bool NamedPass(const RunConfig& config, CollectionRun* run, int argc, const char* const* argv,
               RunReport* report) {
  SearchSettings settings = NamedPassSettings(config);
  bool duplicateReported = false;
  for (int i = 1; i < argc; ++i) {
    if (ApplyPositionalOption(&settings, argv[i])) continue;
    run->BeginPass(settings);
    run->ProcessPath(argv[i]);
    ReportArgumentSummary(run->counters(), argv[i], report);
    duplicateReported = duplicateReported || run->counters().duplicateLevels > 0;
  }
  return duplicateReported;
}

// The settings that shape what the library index holds, as one text: an
// index made under other ones is not used.
std::string IndexSettings(const RunConfig& config) {
  return std::string("sokotwin ") + kProgramVersion + "; compare " +
         std::to_string(static_cast<int>(config.compareMode)) + "; strip " +
         std::to_string(static_cast<int>(config.stripMode)) + "; targets " +
         std::to_string(config.targetThreshold) + "; man ignored " +
         (config.reportManMoved ? "too" : "never") + "; paths " +
         (IsPathSeparator('\\') ? "windows" : "posix");
}

// The library index after the collection pass: written anew when anything
// changed. False when it could not be; the run goes on all the same.
bool SaveIndex(LibraryIndex* index, const char* path, CollectionRun* run, RunReport* report) {
  if (index->Damaged()) report->DumpFileTrouble(DumpTrouble::kDamagedIndex, path);
  switch (index->Save()) {
    case LibraryIndex::Saved::kCannotCreate:
      report->DumpFileTrouble(DumpTrouble::kCannotCreate, path);
      return false;
    case LibraryIndex::Saved::kCannotWrite:
      report->DumpFileTrouble(DumpTrouble::kCannotWrite, path);
      return false;
    case LibraryIndex::Saved::kWritten:
      run->PassOver(index->Identity());  // the named pass may walk its folder
      break;
    case LibraryIndex::Saved::kUnchanged:
      break;
  }
  return true;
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

int RunPasses(const RunConfig& config, int argc, const char* const* argv) {
  TextReport text(config,
                  config.JsonReplacesText() ? TextParts::kStandardErrorOnly : TextParts::kAll);
  if (!config.libraryFolders.empty()) text.NameLibraries(LibraryFolders(config));
  // --json: the JSON report beside the text, or in its place. Its file is
  // opened before the dump file, so that a refused dump leaves at most an
  // empty JSON file behind, which the next run takes over.
  OutputDestination jsonOutput;
  if (config.JsonReplacesText()) {
    jsonOutput.OpenStandardOutput(&text);
  } else if (config.WritesJson() && !jsonOutput.OpenFile(config.jsonName.Text(), &text)) {
    return EXIT_FAILURE;
  }
  std::vector<platform::FileIdentity> reportFiles;
  if (config.WritesJson() && !config.JsonReplacesText()) {
    reportFiles.push_back(jsonOutput.FileIdentity());
  }
  JsonReport json(config, &jsonOutput);
  // --html: the page, in a file of its own.
  OutputDestination htmlOutput;
  if (config.WritesHtml()) {
    if (!htmlOutput.OpenFile(config.htmlName.Text(), &text)) return EXIT_FAILURE;
    if (OpenedAlready(htmlOutput.FileIdentity(), reportFiles)) {
      text.DumpFileTrouble(DumpTrouble::kNotEmpty, config.htmlName.Text());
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
  if (config.WritesJson()) report.Add(&json);
  if (config.WritesHtml()) {
    html.reset(new HtmlReport(config, MakeHtmlHeading(argc, argv), &htmlOutput));
    report.Add(html.get());
  }

  std::unique_ptr<DumpLines> dumpFile;
  if (!config.dumpFileName.IsEmpty()) {
    std::unique_ptr<OutputDestination> dumpOutput(new OutputDestination);
    if (!dumpOutput->OpenFile(config.dumpFileName.Text(), &report)) return EXIT_FAILURE;
    // Named as a report's file too: refused before either is written, so
    // that the file stays empty for the next run.
    if (OpenedAlready(dumpOutput->FileIdentity(), reportFiles)) {
      report.DumpFileTrouble(DumpTrouble::kSameFile, config.dumpFileName.Text());
      return EXIT_FAILURE;
    }
    dumpFile.reset(new DumpLines(std::move(dumpOutput)));
  }
  // --index: the library index, made or used by the collection pass.
  std::unique_ptr<LibraryIndex> index;
  if (!config.indexName.IsEmpty() && !config.SkipsCollectionPass()) {
    index.reset(new LibraryIndex(config.indexName.Text(), IndexSettings(config)));
    index->Load();
  }
  bool indexFailed = false;
  bool duplicateReported = false;
  {
    CollectionRun run(config, dumpFile.get(), &report, config.threads);
    if (index) {
      run.UseIndex(index.get());
      run.PassOver(index->Identity());
    }
    for (const platform::FileIdentity& reportFile : reportFiles) run.PassOver(reportFile);
    CollectionPass(config, &run, &report);
    if (index) {
      indexFailed = !SaveIndex(index.get(), config.indexName.Text(), &run, &report);
      index.reset();
      run.UseIndex(nullptr);
    }
    duplicateReported = NamedPass(config, &run, argc, argv, &report);
  }
  bool writeFailed = indexFailed;
  if (dumpFile) {
    dumpFile->Flush();  // the last levels are still in its buffer
    writeFailed = dumpFile->WriteFailed() || writeFailed;
  }
  report.RunEnded();
  writeFailed = writeFailed || jsonOutput.WriteFailed() || htmlOutput.WriteFailed();
  dumpFile.reset();  // closes the dump file
  if (writeFailed) return EXIT_FAILURE;
  // --exit-code: for scripts, whether the named files hold a duplicate.
  return config.duplicateExitCode && duplicateReported ? kExitDuplicates : EXIT_SUCCESS;
}
