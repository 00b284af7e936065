// TextReport: the run's report as text, the program's classic output. The
// per-file and per-level lines, pictures, group report and totals go to
// standard output; the walk's messages, the pass separator and the dump
// file's troubles to standard error, after whatever standard output holds
// so far, so that a log of both keeps its order. It is the only code below
// the front end that writes to either. It can also keep to its standard
// error part, when another report has standard output to itself.
#ifndef SOKOTWIN_SEARCH_TEXT_REPORT_H_
#define SOKOTWIN_SEARCH_TEXT_REPORT_H_

#include <string>
#include <vector>

#include "search/run_report.h"
#include "search/search_settings.h"

// Which part of the text is written: all of it, or only what goes to
// standard error (when another report has standard output to itself).
enum class TextParts { kAll, kStandardErrorOnly };

class TextReport : public RunReport {
 public:
  // Writes by showFree of settings, the run's, and of each pass's after.
  explicit TextReport(const SearchSettings& settings, TextParts parts = TextParts::kAll)
      : settings_(settings), toStandardOutput_(parts == TextParts::kAll) {}

  void PassBegins(const SearchSettings& settings) override { settings_ = settings; }

  // The library folders (--library) as given, which the hint of a
  // collection pass without levels names in place of the collection folder.
  void NameLibraries(const std::vector<std::string>& folders);

  void PathNotFound(const char* path) override;
  void ProcessingPath(const char* path) override;
  void FileStarted(const SourceFile&) override {}
  void FileRead(const SourceFile& file, const FileReading& reading) override;
  void LevelTooLarge(const LevelPlace& place) override;
  void LevelWithoutMan(const LevelPlace& place) override;
  void LevelExamined(const LevelPlace& place, const Examination& exam) override;
  void InvalidLevel(const LevelPlace& place, Invalidity invalidity,
                    const Examination& exam) override;
  void DuplicateLine(const LevelPlace& place, const LevelKey& entry,
                     const MatchLine& line) override;
  void UniqueLine(const LevelPlace& place, const LevelKey& entry) override;
  void SimilarLevel(const LevelPlace& place, const LevelKey& entry,
                    const SimilarLine& line) override;
  void LevelDone(const LevelPlace&, const LevelOutcome&) override {}
  void CollectionPassEnded() override;
  void GroupReport(const std::vector<GroupReportItem>& items) override;
  void CollectionTotals(const RunCounters& counters, bool noLevels) override;
  void ArgumentTotals(const char* argument, const RunCounters& counters) override;
  void DumpFileTrouble(DumpTrouble trouble, const char* path) override;
  void RunEnded() override;

 private:
  void PrintEntryStart(const LevelKey& entry) const;
  // A group, or a level in no group with similar levels: each level's
  // line followed by its similar lines.
  void PrintGroup(const GroupReportItem& item) const;
  void PrintMatchStart(const LevelKey& entry, bool first) const;
  void PrintWhere(const LevelKey& candidate) const;
  // "sim(n)" on the level's first similar line, the level or 25 blanks, the
  // similar level and the cells that differ.
  void PrintSimilarLine(const LevelKey& entry, const SimilarLine& line) const;
  // --similar: the totals' line of similar levels.
  void PrintSimilarTotal(const RunCounters& counters) const;

  SearchSettings settings_;
  const bool toStandardOutput_;
  std::string emptyCollectionPlace_ = "Collections directory";
};

#endif  // SOKOTWIN_SEARCH_TEXT_REPORT_H_
