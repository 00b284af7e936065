// The status line in the fan-out of the run's reports: every event reaches
// the other reports unchanged and in order; the line counts files and levels and names
// the file being read; it is taken off the screen before the events that
// write where it stands (those on standard error, or every event when
// standard output shares the terminal), waits for a quiet second on a
// shared terminal, and is gone for good at the run's end. The other
// report and the line write into one transcript, so that the tests see
// what came before what. The clock is the test's; Tick is called by hand.
#include "app/status_line_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the screen received, in order: "draw <text>", "erase", and the
// other report's events by name.
using Transcript = std::vector<std::string>;

class TranscriptOutput : public StatusOutput {
 public:
  explicit TranscriptOutput(Transcript* transcript) : transcript_(transcript) {}
  void Write(const std::string& bytes) override {
    bool blanks = bytes.size() >= 2 && bytes.back() == '\r' &&
                  bytes.find_first_not_of(' ', 1) == bytes.size() - 1;
    if (blanks) {
      transcript_->push_back("erase");
    } else {
      size_t end = bytes.find_last_not_of(' ');
      transcript_->push_back("draw " + bytes.substr(1, end));
    }
  }
  int Columns() override { return 100; }

 private:
  Transcript* transcript_;
};

class TranscriptReport : public RunReport {
 public:
  explicit TranscriptReport(Transcript* transcript) : transcript_(transcript) {}
  void PathNotFound(const char* path) override { Add(std::string("PathNotFound ") + path); }
  void ProcessingPath(const char* path) override { Add(std::string("ProcessingPath ") + path); }
  void FileStarted(const SourceFile& file) override {
    Add(std::string("FileStarted ") + file.foundPath.Text());
  }
  void FileRead(const SourceFile& file, const FileReading&) override {
    Add(std::string("FileRead ") + file.foundPath.Text());
  }
  void LevelTooLarge(const LevelPlace&) override { Add("LevelTooLarge"); }
  void LevelWithoutMan(const LevelPlace&) override { Add("LevelWithoutMan"); }
  void LevelExamined(const LevelPlace&, const Examination&) override { Add("LevelExamined"); }
  void InvalidLevel(const LevelPlace&, Invalidity, const Examination&) override {
    Add("InvalidLevel");
  }
  void DuplicateLine(const LevelPlace&, const LevelKey&, const MatchLine&) override {
    Add("DuplicateLine");
  }
  void UniqueLine(const LevelPlace&, const LevelKey&) override { Add("UniqueLine"); }
  void SimilarLevel(const LevelPlace&, const LevelKey&, const SimilarLine&) override {
    Add("SimilarLevel");
  }
  void LevelDone(const LevelPlace&, const LevelOutcome&) override { Add("LevelDone"); }
  void CollectionPassEnded() override { Add("CollectionPassEnded"); }
  void GroupReport(const std::vector<GroupReportItem>&) override { Add("GroupReport"); }
  void CollectionTotals(const RunCounters&, bool) override { Add("CollectionTotals"); }
  void ArgumentTotals(const char* argument, const RunCounters&) override {
    Add(std::string("ArgumentTotals ") + argument);
  }
  void DumpFileTrouble(DumpTrouble, const char* path) override {
    Add(std::string("DumpFileTrouble ") + path);
  }
  void RunEnded() override { Add("RunEnded"); }

 private:
  void Add(const std::string& event) { transcript_->push_back(event); }
  Transcript* transcript_;
};

// The data the events carry; only the file's path matters here.
struct EventData {
  SourceFile file;
  FileReading reading;
  StoredLevel level;
  LevelPlace place{&file, &level, 0};
  Examination exam;
  LevelKey entry;
  MatchLine line;
  SimilarLine similar;
  LevelOutcome outcome;
  RunCounters counters;
};

// One event by name, with its data.
struct NamedEvent {
  const char* name;
  std::function<void(RunReport*, EventData*)> send;
};

const std::vector<NamedEvent>& AllEvents() {
  static const std::vector<NamedEvent> events = {
      {"PathNotFound x", [](RunReport* r, EventData*) { r->PathNotFound("x"); }},
      {"ProcessingPath x", [](RunReport* r, EventData*) { r->ProcessingPath("x"); }},
      {"FileStarted a.txt", [](RunReport* r, EventData* d) { r->FileStarted(d->file); }},
      {"FileRead a.txt", [](RunReport* r, EventData* d) { r->FileRead(d->file, d->reading); }},
      {"LevelTooLarge", [](RunReport* r, EventData* d) { r->LevelTooLarge(d->place); }},
      {"LevelWithoutMan", [](RunReport* r, EventData* d) { r->LevelWithoutMan(d->place); }},
      {"LevelExamined",
       [](RunReport* r, EventData* d) { r->LevelExamined(d->place, d->exam); }},
      {"InvalidLevel",
       [](RunReport* r, EventData* d) {
         r->InvalidLevel(d->place, Invalidity::kNotClosed, d->exam);
       }},
      {"DuplicateLine",
       [](RunReport* r, EventData* d) { r->DuplicateLine(d->place, d->entry, d->line); }},
      {"UniqueLine", [](RunReport* r, EventData* d) { r->UniqueLine(d->place, d->entry); }},
      {"SimilarLevel",
       [](RunReport* r, EventData* d) { r->SimilarLevel(d->place, d->entry, d->similar); }},
      {"LevelDone", [](RunReport* r, EventData* d) { r->LevelDone(d->place, d->outcome); }},
      {"CollectionPassEnded", [](RunReport* r, EventData*) { r->CollectionPassEnded(); }},
      {"GroupReport", [](RunReport* r, EventData*) { r->GroupReport({}); }},
      {"CollectionTotals",
       [](RunReport* r, EventData* d) { r->CollectionTotals(d->counters, false); }},
      {"ArgumentTotals x",
       [](RunReport* r, EventData* d) { r->ArgumentTotals("x", d->counters); }},
      {"DumpFileTrouble d.txt",
       [](RunReport* r, EventData*) { r->DumpFileTrouble(DumpTrouble::kCannotWrite, "d.txt"); }},
      {"RunEnded", [](RunReport* r, EventData*) { r->RunEnded(); }},
  };
  return events;
}

class StatusLineReportTest : public testing::Test {
 protected:
  StatusLineReportTest() { data_.file.foundPath.Assign("a.txt"); }

  // The status line and the transcript's report in a fan-out, the line
  // made at the time 0.
  void Start(bool standardOutputShared) {
    reports_.reset(new ReportFanOut);
    report_.reset();
    now_ = 0;
    line_.reset(new StatusLine(&output_, clock_));
    report_.reset(new StatusLineReport(line_.get(), standardOutputShared, clock_));
    report_->Join(reports_.get());
    reports_->Add(&inner_);
  }
  void Send(const char* name) {
    for (const NamedEvent& event : AllEvents()) {
      if (std::string(event.name) == name) return event.send(reports_.get(), &data_);
    }
    FAIL() << "no event " << name;
  }
  // The line drawn now, or "" when nothing was drawn.
  std::string DrawnAt(int64_t now) {
    now_ = now;
    size_t before = transcript_.size();
    report_->Tick();
    return transcript_.size() > before ? transcript_.back() : "";
  }

  Transcript transcript_;
  TranscriptOutput output_{&transcript_};
  TranscriptReport inner_{&transcript_};
  int64_t now_ = 0;
  MillisecondClock clock_ = [this] { return now_; };
  EventData data_;
  std::unique_ptr<StatusLine> line_;
  std::unique_ptr<StatusLineReport> report_;
  std::unique_ptr<ReportFanOut> reports_;
};

TEST_F(StatusLineReportTest, EveryEventReachesTheOtherReportsOnceAndInOrder) {
  for (bool shared : {false, true}) {
    transcript_.clear();
    Start(shared);
    Transcript expected;
    for (const NamedEvent& event : AllEvents()) {
      Send(event.name);
      expected.push_back(event.name);
    }
    EXPECT_EQ(transcript_, expected) << shared;  // nothing drawn in the first second
  }
}

TEST_F(StatusLineReportTest, CountsFilesAndLevelsAndNamesTheFileBeingRead) {
  Start(false);
  Send("ProcessingPath x");
  EXPECT_EQ(DrawnAt(1000), "draw 0 files, 0 levels read in 0:01");
  Send("FileStarted a.txt");
  EXPECT_EQ(DrawnAt(1100), "draw 0 files, 0 levels read in 0:01; reading a.txt");
  data_.reading.outcome = FileOutcome::kRead;
  Send("FileRead a.txt");
  Send("LevelDone");
  Send("LevelDone");
  EXPECT_EQ(DrawnAt(1200), "draw 1 file, 2 levels read in 0:01; reading a.txt");
  Send("ArgumentTotals x");  // the argument is done with
  EXPECT_EQ(DrawnAt(1300), "draw 1 file, 2 levels read in 0:01");

  // A file that cannot be opened is not counted; a skipped one is. Either
  // is done with at once.
  const struct {
    FileOutcome outcome;
    const char* drawn;
  } cases[] = {
      {FileOutcome::kCannotOpen, "draw 1 file, 2 levels read in 0:01"},
      {FileOutcome::kSkipped, "draw 2 files, 2 levels read in 0:01"},
  };
  int64_t now = 1400;
  for (const auto& c : cases) {
    Send("FileStarted a.txt");
    data_.reading.outcome = c.outcome;
    Send("FileRead a.txt");
    EXPECT_EQ(DrawnAt(now), c.drawn);
    now += 100;
  }
  // The walk's messages and the end of a pass end the file too (the line
  // comes back a second after them).
  for (const char* end : {"ProcessingPath x", "PathNotFound x", "CollectionPassEnded"}) {
    Send("FileStarted a.txt");
    now_ = now;
    Send(end);
    now += StatusLineReport::kQuietPause;
    EXPECT_EQ(DrawnAt(now), "draw 2 files, 2 levels read in " + ElapsedText(now)) << end;
  }
}

// Each walk shows the share of its listed bytes read, from its listing on.
TEST_F(StatusLineReportTest, ShowsHowFarTheWalkHasGot) {
  Start(false);
  now_ = 500;
  reports_->FilesListed(2, 300);
  Send("FileStarted a.txt");
  EXPECT_EQ(DrawnAt(1000), "draw 0 files, 0 levels read in 0:01; 0%; reading a.txt");
  data_.reading.listedBytes = 100;
  Send("FileRead a.txt");
  EXPECT_EQ(DrawnAt(1500), "draw 1 file, 0 levels read in 0:01; 33%, 0:02 left; reading a.txt");
  Send("ArgumentTotals x");  // its walks are done with
  EXPECT_EQ(DrawnAt(1600), "draw 1 file, 0 levels read in 0:01");
}

// Where each event writes with the text report: standard error, standard
// output, or nowhere on the screen (a level examined without pictures).
struct WritingCase {
  const char* event;
  bool standardError;
  bool standardOutput;
};

const WritingCase kWritings[] = {
    {"PathNotFound x", true, false},       {"ProcessingPath x", true, false},
    {"FileStarted a.txt", false, false},   {"FileRead a.txt", false, true},
    {"LevelTooLarge", false, true},        {"LevelWithoutMan", false, true},
    {"LevelExamined", false, false},       {"InvalidLevel", false, true},
    {"DuplicateLine", false, true},        {"UniqueLine", false, true},
    {"LevelDone", false, false},           {"CollectionPassEnded", true, false},
    {"GroupReport", false, true},          {"CollectionTotals", false, true},
    {"ArgumentTotals x", false, true},     {"DumpFileTrouble d.txt", true, false},
    {"SimilarLevel", false, true},
};

// An event that writes to the line's screen takes the line off it first,
// and the line comes back only once nothing has been written for a second;
// an event that writes elsewhere, or nothing, leaves it standing. Standard
// output is on the screen only when it shares the terminal.
TEST_F(StatusLineReportTest, ErasesBeforeWhatIsWrittenOnItsScreenAndWaitsAQuietSecond) {
  ASSERT_EQ(std::size(kWritings) + 1, AllEvents().size());  // all but RunEnded
  for (bool shared : {false, true}) {
    Start(shared);
    int64_t now = 1000;
    for (const WritingCase& c : kWritings) {
      SCOPED_TRACE(std::string(c.event) + (shared ? ", shared terminal" : ""));
      ASSERT_NE(DrawnAt(now), "");
      now_ = now + 100;
      transcript_.clear();
      Send(c.event);
      const bool onScreen = c.standardError || (shared && c.standardOutput);
      Transcript expected;
      if (onScreen) expected.push_back("erase");
      expected.push_back(c.event);
      EXPECT_EQ(transcript_, expected);
      EXPECT_EQ(DrawnAt(now + 200) != "", !onScreen);
      EXPECT_EQ(DrawnAt(now + 100 + StatusLineReport::kQuietPause - 1) != "", !onScreen);
      now += 200 + StatusLineReport::kQuietPause;
    }
  }
}

// A level examined with pictures (-d, -n) writes them to standard output.
TEST_F(StatusLineReportTest, PicturesAreOutput) {
  data_.exam.pictures = "#####\n";
  Start(true);
  ASSERT_NE(DrawnAt(1000), "");
  now_ = 1100;
  transcript_.clear();
  Send("LevelExamined");
  EXPECT_EQ(transcript_, Transcript({"erase", "LevelExamined"}));
  EXPECT_EQ(DrawnAt(1500), "");
}

// With -C the collection pass's similar lines wait for the group report,
// so that the line stands while its levels are read; the named pass
// writes them at once.
TEST_F(StatusLineReportTest, SimilarLinesOfTheGroupedCollectionAreNoOutput) {
  struct Case {
    const char* pass;
    bool namedPass;
    Transcript said;
  };
  const Case cases[] = {
      {"collection pass", false, {"SimilarLevel"}},
      {"named pass", true, {"erase", "SimilarLevel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pass);
    Start(true);
    SearchSettings settings;
    settings.groupReport = true;
    settings.namedPass = c.namedPass;
    reports_->PassBegins(settings);
    ASSERT_NE(DrawnAt(1000), "");
    now_ = 1100;
    transcript_.clear();
    Send("SimilarLevel");
    EXPECT_EQ(transcript_, c.said);
  }
}

TEST_F(StatusLineReportTest, RunEndErasesForGoodAndLaterEventsStillPass) {
  for (bool shared : {false, true}) {
    transcript_.clear();
    Start(shared);
    Send("FileStarted a.txt");
    ASSERT_NE(DrawnAt(5000), "");
    Send("RunEnded");
    EXPECT_EQ(transcript_[transcript_.size() - 2], "erase");
    EXPECT_EQ(transcript_.back(), "RunEnded");
    EXPECT_EQ(DrawnAt(10000), "");
    Send("DumpFileTrouble d.txt");
    EXPECT_EQ(transcript_.back(), "DumpFileTrouble d.txt");
    EXPECT_EQ(DrawnAt(20000), "");
  }
}

}  // namespace
