// The pair of reports: both hear every event of a run, with the same data,
// as a report alone would.
#include "search/report_pair.h"

#include <gtest/gtest.h>

#include <string>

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
  RunCounters counters;
  CollectionRun run(settings, &counters, nullptr, report);
  run.ProcessPath(folder.c_str());
  run.ProcessPath((folder + "/missing").c_str());
  report->CollectionPassEnded();
  LevelKey head;
  report->GroupReport({{&head, true}});
  report->CollectionTotals(counters, false);
  report->ArgumentTotals("x", counters);
  report->DumpFileTrouble(DumpTrouble::kNotEmpty, "d.txt");
  report->RunEnded();
}

TEST(ReportPairTest, BothReportsHearTheWholeRun) {
  test_support::ScratchFolder folder;
  test_support::WriteFile(folder.File("a.txt"), kLevels);
  RecordingReport alone, first, second;
  RunOn(folder.path(), &alone);
  ReportPair pair(&first, &second);
  RunOn(folder.path(), &pair);
  ASSERT_EQ(alone.levels.size(), 5u);  // unique, dup, no man, invalid and unique
  EXPECT_EQ(first.events, alone.events);
  EXPECT_EQ(second.events, alone.events);
  EXPECT_EQ(alone.levelsDone, 4);
  EXPECT_EQ(alone.uniqueDone, 2);
  EXPECT_EQ(first.levelsDone, alone.levelsDone);
  EXPECT_EQ(second.levelsDone, alone.levelsDone);
  EXPECT_EQ(second.uniqueDone, alone.uniqueDone);
}

}  // namespace
