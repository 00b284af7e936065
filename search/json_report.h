// JsonReport: the run's report for scripts and databases, as JSON Lines:
// one JSON object per line, each with a "type":
//   "file"     every file the walk read or failed to read, and every path
//              that named nothing;
//   "level"    every level read, with its validity, counts, the level's
//              identity (level_identity.h), the digest of its canonical key
//              (key_digest.h), and whether it is unique or what it matches;
//   "group"    every duplicate group of the group report (-C);
//   "summary"  the totals of the collection pass and of each named argument.
// README.md lists the fields of each record with an example.
//
// Paths are the paths as found (a collection file as "Collections/a.txt");
// a match names the earlier level's file the same way, also when it lies in
// the same named file. Text that is not valid UTF-8 (titles from 8-bit
// files, odd file names) is written with U+FFFD in place of the bad bytes,
// so every line is valid JSON whatever the input. The report prints
// nothing itself: its lines go to a LineWriter.
#ifndef SOKOTWIN_SEARCH_JSON_REPORT_H_
#define SOKOTWIN_SEARCH_JSON_REPORT_H_

#include <string>
#include <unordered_map>
#include <vector>

#include "search/line_writer.h"
#include "search/run_report.h"
#include "search/search_settings.h"

class JsonReport : public RunReport {
 public:
  // Writes by settings (the pass and the compare options), the run's, and
  // of each pass's after. out must outlive the report.
  JsonReport(const SearchSettings& settings, LineWriter* out)
      : settings_(settings), out_(out) {}

  void PassBegins(const SearchSettings& settings) override { settings_ = settings; }
  void PathNotFound(const char* path) override;
  void ProcessingPath(const char*) override {}
  void FileStarted(const SourceFile&) override {}
  void FileRead(const SourceFile& file, const FileReading& reading) override;
  // A level is written whole when it is done; the other level events add
  // nothing to its outcome.
  void LevelTooLarge(const LevelPlace&) override {}
  void LevelWithoutMan(const LevelPlace&) override {}
  void LevelExamined(const LevelPlace&, const Examination&) override {}
  void InvalidLevel(const LevelPlace&, Invalidity, const Examination&) override {}
  void DuplicateLine(const LevelPlace&, const LevelKey&, const MatchLine&) override {}
  void UniqueLine(const LevelPlace&, const LevelKey&) override {}
  void SimilarLevel(const LevelPlace&, const LevelKey&, const SimilarLine&) override {}
  void LevelDone(const LevelPlace& place, const LevelOutcome& outcome) override;
  void CollectionPassEnded() override {}
  void GroupReport(const std::vector<GroupReportItem>& items) override;
  void CollectionTotals(const RunCounters& counters, bool noLevels) override;
  void ArgumentTotals(const char* argument, const RunCounters& counters) override;
  // The text report says these on standard error; the exit code tells too.
  void DumpFileTrouble(DumpTrouble, const char*) override {}
  void RunEnded() override;

 private:
  // The path as found of the file an entry came from: the collection file
  // with the entry's full path, or, for an entry of the named pass (which
  // has no names), the file being read.
  std::string FoundPathOf(const LevelKey& entry, const char* fileBeingRead) const;

  SearchSettings settings_;
  LineWriter* out_;
  // The collection pass's files: full path to the path as found, so that a
  // match or a group member names its file as its own record does.
  std::unordered_map<std::string, std::string> collectionFiles_;
};

#endif  // SOKOTWIN_SEARCH_JSON_REPORT_H_
