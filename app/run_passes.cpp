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
#include "search/collection_run.h"
#include "search/dump_lines.h"
#include "search/html_report.h"
#include "search/json_report.h"
#include "search/library_names.h"
#include "search/output_destination.h"
#include "search/report_fan_out.h"
#include "search/text_report.h"

namespace {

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
  {
    CollectionRun run(config, dumpFile.get(), &report, config.threads);
    for (const platform::FileIdentity& reportFile : reportFiles) run.PassOver(reportFile);
    CollectionPass(config, &run, &report);
    NamedPass(config, &run, argc, argv, &report);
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
