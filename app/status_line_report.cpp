// The status line around the run's report (see status_line_report.h).
#include "app/status_line_report.h"

#include <utility>

#include "base/terminal.h"

// One event from start to end: the line is kept off the screen while the
// wrapped report may write there, and the ticker waits.
class StatusLineReport::Event {
 public:
  Event(StatusLineReport* report, Writes writes) : report_(report), lock_(report->mutex_) {
    if (report->standardOutputShared_ || writes == Writes::kStandardError) {
      report->line_->Erase();
    }
  }
  // On a shared terminal the pause begins when the event has been said.
  ~Event() {
    if (report_->standardOutputShared_) report_->lastEvent_ = report_->clock_();
  }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

 private:
  StatusLineReport* report_;
  std::lock_guard<std::mutex> lock_;
};

StatusLineReport::StatusLineReport(RunReport* inner, StatusLine* line, bool standardOutputShared,
                                   MillisecondClock clock)
    : inner_(inner),
      line_(line),
      standardOutputShared_(standardOutputShared),
      clock_(std::move(clock)),
      lastEvent_(clock_()) {}

void StatusLineReport::Tick() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ended_) return;
  if (standardOutputShared_ && clock_() - lastEvent_ < kQuietPause) return;
  line_->Update(files_, levels_, currentFile_);
}

void StatusLineReport::PathNotFound(const char* path) {
  Event event(this, Writes::kStandardError);
  currentFile_.clear();
  inner_->PathNotFound(path);
}

void StatusLineReport::ProcessingPath(const char* path) {
  Event event(this, Writes::kStandardError);
  currentFile_.clear();
  inner_->ProcessingPath(path);
}

void StatusLineReport::FileStarted(const SourceFile& file) {
  Event event(this, Writes::kNotStandardError);
  currentFile_ = file.foundPath.Text();
  inner_->FileStarted(file);
}

// A file that could not be opened was not read; one that is done with
// (nothing opened, or skipped) is no longer being read.
void StatusLineReport::FileRead(const SourceFile& file, const FileReading& reading) {
  Event event(this, Writes::kNotStandardError);
  if (reading.outcome != FileOutcome::kCannotOpen) ++files_;
  if (reading.outcome != FileOutcome::kRead) currentFile_.clear();
  inner_->FileRead(file, reading);
}

void StatusLineReport::LevelTooLarge(const LevelPlace& place) {
  Event event(this, Writes::kNotStandardError);
  inner_->LevelTooLarge(place);
}

void StatusLineReport::LevelWithoutMan(const LevelPlace& place) {
  Event event(this, Writes::kNotStandardError);
  inner_->LevelWithoutMan(place);
}

void StatusLineReport::LevelExamined(const LevelPlace& place, const Examination& exam) {
  Event event(this, Writes::kNotStandardError);
  inner_->LevelExamined(place, exam);
}

void StatusLineReport::InvalidLevel(const LevelPlace& place, Invalidity invalidity,
                                    const Examination& exam) {
  Event event(this, Writes::kNotStandardError);
  inner_->InvalidLevel(place, invalidity, exam);
}

void StatusLineReport::DuplicateLine(const LevelPlace& place, const LevelKey& entry,
                                     const MatchLine& line) {
  Event event(this, Writes::kNotStandardError);
  inner_->DuplicateLine(place, entry, line);
}

void StatusLineReport::UniqueLine(const LevelPlace& place, const LevelKey& entry) {
  Event event(this, Writes::kNotStandardError);
  inner_->UniqueLine(place, entry);
}

void StatusLineReport::LevelDone(const LevelPlace& place, const LevelOutcome& outcome) {
  Event event(this, Writes::kNotStandardError);
  ++levels_;
  inner_->LevelDone(place, outcome);
}

void StatusLineReport::CollectionPassEnded() {
  Event event(this, Writes::kStandardError);
  currentFile_.clear();
  inner_->CollectionPassEnded();
}

void StatusLineReport::GroupReport(const std::vector<GroupReportItem>& items) {
  Event event(this, Writes::kNotStandardError);
  inner_->GroupReport(items);
}

void StatusLineReport::CollectionTotals(const RunCounters& counters, bool noLevels) {
  Event event(this, Writes::kNotStandardError);
  inner_->CollectionTotals(counters, noLevels);
}

void StatusLineReport::ArgumentTotals(const char* argument, const RunCounters& counters) {
  Event event(this, Writes::kNotStandardError);
  currentFile_.clear();
  inner_->ArgumentTotals(argument, counters);
}

void StatusLineReport::DumpFileTrouble(DumpTrouble trouble, const char* path) {
  Event event(this, Writes::kStandardError);
  inner_->DumpFileTrouble(trouble, path);
}

// The line leaves the screen for good; events that still follow (a dump
// file that fails at its last write) go on as they are.
void StatusLineReport::RunEnded() {
  Event event(this, Writes::kNotStandardError);
  line_->Finish();
  ended_ = true;
  inner_->RunEnded();
}

namespace {

// The ticker looks twice per redrawing pause, so that the line is drawn
// about as often as it may be.
const std::chrono::milliseconds kTickPause(StatusLine::kRedrawPause / 2);

}  // namespace

RunStatusLine::RunStatusLine(RunReport* report) : report_(report) {
  if (!platform::StandardErrorIsTerminal()) return;
  line_.reset(new StatusLine(&output_));
  wrapper_.reset(
      new StatusLineReport(report, line_.get(), platform::StandardOutputIsTerminal()));
  StatusLineReport* wrapper = wrapper_.get();
  ticker_.reset(new Ticker(kTickPause, [wrapper] { wrapper->Tick(); }));
}

RunReport* RunStatusLine::report() const {
  return wrapper_ ? static_cast<RunReport*>(wrapper_.get()) : report_;
}
