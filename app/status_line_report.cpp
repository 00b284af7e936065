// The status line as one of the run's reports (see status_line_report.h).
#include "app/status_line_report.h"

#include <utility>

#include "base/terminal.h"

StatusLineReport::StatusLineReport(StatusLine* line, bool standardOutputShared,
                                   MillisecondClock clock)
    : line_(line),
      standardOutputShared_(standardOutputShared),
      clock_(std::move(clock)),
      lastEvent_(clock_()) {}

void StatusLineReport::Join(ReportFanOut* reports) {
  reports->Add(this);
  reports->Watch(this);
}

// From here to the event's end the ticker waits. On a shared terminal every
// event may write where the line stands.
void StatusLineReport::EventBegins() {
  mutex_.lock();
  if (standardOutputShared_) line_->Erase();
}

// On a shared terminal the pause begins when the event has been said.
void StatusLineReport::EventEnded() {
  if (standardOutputShared_) lastEvent_ = clock_();
  mutex_.unlock();
}

void StatusLineReport::Tick() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ended_) return;
  if (standardOutputShared_ && clock_() - lastEvent_ < kQuietPause) return;
  line_->Update(files_, levels_, currentFile_);
}

void StatusLineReport::PathNotFound(const char*) {
  line_->Erase();
  currentFile_.clear();
}

void StatusLineReport::ProcessingPath(const char*) {
  line_->Erase();
  currentFile_.clear();
}

void StatusLineReport::FileStarted(const SourceFile& file) { currentFile_ = file.foundPath.Text(); }

// A file that could not be opened was not read; one that is done with
// (nothing opened, or skipped) is no longer being read.
void StatusLineReport::FileRead(const SourceFile&, const FileReading& reading) {
  if (reading.outcome != FileOutcome::kCannotOpen) ++files_;
  if (reading.outcome != FileOutcome::kRead) currentFile_.clear();
}

void StatusLineReport::LevelDone(const LevelPlace&, const LevelOutcome&) { ++levels_; }

void StatusLineReport::CollectionPassEnded() {
  line_->Erase();
  currentFile_.clear();
}

void StatusLineReport::ArgumentTotals(const char*, const RunCounters&) { currentFile_.clear(); }

void StatusLineReport::DumpFileTrouble(DumpTrouble, const char*) { line_->Erase(); }

// The line leaves the screen for good; events that still follow (a dump
// file that fails at its last write) go on as they are.
void StatusLineReport::RunEnded() {
  line_->Finish();
  ended_ = true;
}

namespace {

// The ticker looks twice per redrawing pause, so that the line is drawn
// about as often as it may be.
const std::chrono::milliseconds kTickPause(StatusLine::kRedrawPause / 2);

}  // namespace

RunStatusLine::RunStatusLine(ReportFanOut* reports) {
  if (!platform::StandardErrorIsTerminal()) return;
  line_.reset(new StatusLine(&output_));
  report_.reset(new StatusLineReport(line_.get(), platform::StandardOutputIsTerminal()));
  report_->Join(reports);
  StatusLineReport* report = report_.get();
  ticker_.reset(new Ticker(kTickPause, [report] { report->Tick(); }));
}
