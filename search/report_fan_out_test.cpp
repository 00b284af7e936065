// The fan-out of reports: every report of the list hears every event of a
// run, with the same data and in the order added, as a report alone would;
// a watcher sees each event begin before the first report and end after
// the last.
#include "search/report_fan_out.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/collection_run.h"
#include "tests/recording_report.h"
#include "tests/test_support.h"

namespace {

// A file that gives a unique level, a duplicate, a level without man and
// an invalid one.
const char kLevels[] =
    "#####\n#@$.#\n#####\n\n"
    "#####\n#.$@#\n#####\n\n"
    "#####\n# $.#\n#####\n\n"
    "#####\n#@$.#\n#  .#\n#####\n";

// Everything a run says, then the events that only the front end sends.
void RunOn(const std::string& folder, RunReport* report) {
  SearchSettings settings;
  settings.checkCollection = true;
  CollectionRun run(settings, nullptr, report);
  run.ProcessPath(folder.c_str());
  run.ProcessPath((folder + "/missing").c_str());
  report->CollectionPassEnded();
  LevelKey head;
  report->GroupReport({{&head, GroupItemKind::kUnique, {}}});
  report->CollectionTotals(run.counters(), false);
  report->ArgumentTotals("x", run.counters());
  report->DumpFileTrouble(DumpTrouble::kNotEmpty, "d.txt");
  report->RunEnded();
}

// Reports that write what they hear into one log, each under its name, so
// that the order between them shows.
class LoggingReport : public RecordingReport {
 public:
  LoggingReport(const char* name, std::vector<std::string>* log) : name_(name), log_(log) {}
  void ProcessingPath(const char* path) override {
    log_->push_back(name_ + " processing");
    RecordingReport::ProcessingPath(path);
  }
  void RunEnded() override {
    log_->push_back(name_ + " run ended");
    RecordingReport::RunEnded();
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

class LoggingWatcher : public ReportFanOut::Watcher {
 public:
  explicit LoggingWatcher(std::vector<std::string>* log) : log_(log) {}
  void EventBegins() override { log_->push_back("begins"); }
  void EventEnded() override { log_->push_back("ended"); }

 private:
  std::vector<std::string>* log_;
};

class ReportFanOutTest : public testing::Test {
 protected:
  ReportFanOutTest() { test_support::WriteFile(folder_.File("a.txt"), kLevels); }

  test_support::ScratchFolder folder_;
  std::vector<std::string> log_;
};

TEST_F(ReportFanOutTest, EveryReportHearsTheWholeRun) {
  RecordingReport alone;
  RunOn(folder_.path(), &alone);
  ASSERT_EQ(alone.levels.size(), 5u);  // unique, dup, no man, invalid and unique
  ASSERT_EQ(alone.levelsDone, 4);
  ASSERT_EQ(alone.uniqueDone, 2);

  LoggingReport first("first", &log_), second("second", &log_), third("third", &log_);
  ReportFanOut reports;
  reports.Add(&first);
  reports.Add(&second);
  reports.Add(&third);
  RunOn(folder_.path(), &reports);
  for (const RecordingReport* report : {&first, &second, &third}) {
    EXPECT_EQ(report->events, alone.events);
    EXPECT_EQ(report->levelsDone, alone.levelsDone);
    EXPECT_EQ(report->uniqueDone, alone.uniqueDone);
  }
  // In the order they were added, one event after the other.
  EXPECT_EQ(log_, std::vector<std::string>({"first processing", "second processing",
                                            "third processing", "first processing",
                                            "second processing", "third processing",
                                            "first run ended", "second run ended",
                                            "third run ended"}));
}

TEST_F(ReportFanOutTest, TheWatcherSeesEachEventBeginAndEndAroundAllReports) {
  LoggingReport first("first", &log_), second("second", &log_);
  LoggingWatcher watcher(&log_);
  ReportFanOut reports;
  reports.Add(&first);
  reports.Add(&second);
  reports.Watch(&watcher);
  reports.ProcessingPath("x");
  reports.LevelDone(LevelPlace(), LevelOutcome());  // the log names no level event
  reports.RunEnded();
  EXPECT_EQ(log_, std::vector<std::string>({"begins", "first processing", "second processing",
                                            "ended", "begins", "ended", "begins",
                                            "first run ended", "second run ended", "ended"}));
  EXPECT_EQ(first.levelsDone, 1);
  EXPECT_EQ(second.levelsDone, 1);

  // Without a watcher, the reports alone.
  log_.clear();
  reports.Watch(nullptr);
  reports.RunEnded();
  EXPECT_EQ(log_, std::vector<std::string>({"first run ended", "second run ended"}));
}

}  // namespace
