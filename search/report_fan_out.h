// ReportFanOut: one report made of a list of reports, so that a run can say
// everything in several forms at once (the text, the JSON report, and any
// report added beside them). Every event goes to each report in the order
// they were added, with the same data.
//
// A watcher, when one is set, is told when each event begins, before the
// first report hears it, and when the last report is done with it: the
// status line keeps the screen to itself that way while the reports write
// (app/status_line_report.h).
#ifndef SOKOTWIN_SEARCH_REPORT_FAN_OUT_H_
#define SOKOTWIN_SEARCH_REPORT_FAN_OUT_H_

#include <vector>

#include "search/run_report.h"

class ReportFanOut : public RunReport {
 public:
  // Sees where each event begins and ends.
  class Watcher {
   public:
    virtual ~Watcher() = default;
    // Before the first report hears the event.
    virtual void EventBegins() = 0;
    // After the last report has heard it.
    virtual void EventEnded() = 0;
  };

  // Adds a report at the end of the list; it must outlive the fan-out, or
  // hear no event after its end.
  void Add(RunReport* report) { reports_.push_back(report); }
  // Sets the watcher (null: none), which must outlive its watch.
  void Watch(Watcher* watcher) { watcher_ = watcher; }

  void PassBegins(const SearchSettings& settings) override;
  void FilesListed(uint32_t files, int64_t bytes) override;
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
  void SimilarLevel(const LevelPlace& place, const LevelKey& entry,
                    const SimilarLine& line) override;
  void LevelDone(const LevelPlace& place, const LevelOutcome& outcome) override;
  void CollectionPassEnded() override;
  void GroupReport(const std::vector<GroupReportItem>& items) override;
  void CollectionTotals(const RunCounters& counters, bool noLevels) override;
  void ArgumentTotals(const char* argument, const RunCounters& counters) override;
  void DumpFileTrouble(DumpTrouble trouble, const char* path) override;
  void RunEnded() override;

 private:
  // Says one event (say(report) for each report) to the reports, between
  // the watcher's begin and end.
  template <typename Say>
  void Tell(const Say& say);

  std::vector<RunReport*> reports_;
  Watcher* watcher_ = nullptr;
};

#endif  // SOKOTWIN_SEARCH_REPORT_FAN_OUT_H_
