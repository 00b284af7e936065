// ReportPair: one report made of two, so that a run can say everything
// twice, in two forms (the text and the JSON report). Every event goes to
// the first report, then to the second, with the same data.
#ifndef SOKOTWIN_SEARCH_REPORT_PAIR_H_
#define SOKOTWIN_SEARCH_REPORT_PAIR_H_

#include <vector>

#include "search/run_report.h"

class ReportPair : public RunReport {
 public:
  // Both must outlive the pair.
  ReportPair(RunReport* first, RunReport* second) : first_(first), second_(second) {}

  void PathNotFound(const char* path) override;
  void ProcessingPath(const char* path) override;
  void FileStarted(const SourceFile& file) override;
  void FileRead(const SourceFile& file, const FileReading& reading) override;
  void LevelTooLarge(const LevelPlace& place) override;
  void LevelWithoutMan(const LevelPlace& place) override;
  void LevelExamined(const LevelPlace& place, const Examination& exam) override;
  void InvalidLevel(const LevelPlace& place, Invalidity invalidity,
                    const Examination& exam) override;
  void DuplicateLine(const LevelPlace& place, const LevelKey& entry,
                     const MatchLine& line) override;
  void UniqueLine(const LevelPlace& place, const LevelKey& entry) override;
  void LevelDone(const LevelPlace& place, const LevelOutcome& outcome) override;
  void CollectionPassEnded() override;
  void GroupReport(const std::vector<GroupReportItem>& items) override;
  void CollectionTotals(const RunCounters& counters, bool noLevels) override;
  void ArgumentTotals(const char* argument, const RunCounters& counters) override;
  void DumpFileTrouble(DumpTrouble trouble, const char* path) override;
  void RunEnded() override;

 private:
  RunReport* first_;
  RunReport* second_;
};

#endif  // SOKOTWIN_SEARCH_REPORT_PAIR_H_
