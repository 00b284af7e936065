// RecordingReport: a run report for tests of the search's logic. It keeps
// every event as one short line of its own notation, so that a test states
// what the run said (which level matched which, with which marker, what was
// counted) without depending on the text report's formats:
//
//   processing <path>            not found <path>
//   file <found>: <n> levels     file <found>: can't open     file <found>: skipped
//     (", binary at line L [cc ...]" added when binary content was seen)
//   level <n>: too large         level <n>: no man            level <n>: pictures
//   level <n>: boxes <b> != targets <t>                       level <n>: not closed
//   level <n>: <marker> <m> (<first>-<last>) <where>   (where: "from <display path>",
//     or "own file"; "dup(k) " before the marker on a level's first duplicate
//     line, "... " on a continuation line)
//   level <n>: unique
//   collection pass ended
//   group <head n> (<display path>): <marker><n> (<display path>) ...
//   unique <n> (<display path>)   (group report)
//   totals: <levels> levels, <unique> unique, <duplicate> duplicate, <groups> groups
//     (", no levels" added when the collection gave none)
//   totals of <argument>: <levels> levels, <unique> unique, <duplicate> duplicate,
//     invalid <no man>/<boxes>/<not closed>
//   dump file <path>: can't create | not empty | can't write | same file
//   run ended
#ifndef SOKOTWIN_TESTS_RECORDING_REPORT_H_
#define SOKOTWIN_TESTS_RECORDING_REPORT_H_

#include <string>
#include <vector>

#include "search/run_report.h"

class RecordingReport : public RunReport {
 public:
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
  void LevelDone(const LevelPlace& place, const LevelOutcome& outcome) override;
  void CollectionPassEnded() override;
  void GroupReport(const std::vector<GroupReportItem>& items) override;
  void CollectionTotals(const RunCounters& counters, bool noLevels) override;
  void ArgumentTotals(const char* argument, const RunCounters& counters) override;
  void DumpFileTrouble(DumpTrouble trouble, const char* path) override;
  void RunEnded() override;

  // The events in the order they came, and the walk's events alone
  // (processing and not found), the files read alone, and the levels'
  // events alone.
  std::vector<std::string> events;
  std::vector<std::string> walk;
  std::vector<std::string> files;
  std::vector<std::string> levels;
  // The pictures of every examined level, one after the other.
  std::string pictures;
  // Levels done: how many, and how many of them unique.
  int levelsDone = 0;
  int uniqueDone = 0;

  // Forgets everything recorded.
  void Clear();

 private:
  void Add(std::vector<std::string>* list, const std::string& event);
};

#endif  // SOKOTWIN_TESTS_RECORDING_REPORT_H_
