// The status line as one of the run's reports (see status_line_report.h).
#include "app/status_line_report.h"

#include <utility>

#include "base/interruption.h"
#include "base/terminal.h"

StatusLineReport::StatusLineReport(StatusLine* line, bool standardOutputShared,
                                   MillisecondClock clock)
    : line_(line),
      standardOutputShared_(standardOutputShared),
      clock_(std::move(clock)),
      lastWritten_(clock_()) {}

void StatusLineReport::Join(ReportFanOut* reports) {
  reports->Add(this);
  reports->Watch(this);
}

// From here to the event's end the ticker waits.
void StatusLineReport::EventBegins() {
  mutex_.lock();
  eventWrites_ = false;
}

// The quiet second begins when what the event wrote has been written.
void StatusLineReport::EventEnded() {
  if (eventWrites_) lastWritten_ = clock_();
  mutex_.unlock();
}

void StatusLineReport::Writes(Stream stream) {
  if (stream == Stream::kOutput && !standardOutputShared_) return;
  line_->Erase();
  eventWrites_ = true;
}

void StatusLineReport::Tick() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ended_) return;
  const int64_t now = clock_();
  if (now - lastWritten_ < kQuietPause) return;
  walk_.elapsedMilliseconds = now - walkStart_;
  line_->Update(files_, levels_, currentFile_, walk_);
}

void StatusLineReport::FilesListed(uint32_t, int64_t bytes) {
  walk_ = WalkProgress();
  walk_.bytes = bytes;
  walkStart_ = clock_();
}

void StatusLineReport::PathNotFound(const char*) {
  Writes(Stream::kError);
  currentFile_.clear();
}

void StatusLineReport::ProcessingPath(const char*) {
  Writes(Stream::kError);
  currentFile_.clear();
}

void StatusLineReport::FileStarted(const SourceFile& file) { currentFile_ = file.foundPath.Text(); }

// A file that could not be opened was not read; one that is done with
// (nothing opened, or skipped) is no longer being read.
void StatusLineReport::FileRead(const SourceFile&, const FileReading& reading) {
  Writes(Stream::kOutput);
  if (reading.readError[0] != 0) Writes(Stream::kError);  // the reason the reading stopped
  if (reading.outcome != FileOutcome::kCannotOpen) ++files_;
  walk_.bytesRead += reading.listedBytes;
  if (reading.outcome != FileOutcome::kRead) currentFile_.clear();
}

// Its pictures (-d, -n), when it has any.
void StatusLineReport::LevelExamined(const LevelPlace&, const Examination& exam) {
  if (!exam.pictures.empty()) Writes(Stream::kOutput);
}

void StatusLineReport::LevelDone(const LevelPlace&, const LevelOutcome&) { ++levels_; }

// The end of a pass or an argument ends its walks.
void StatusLineReport::CollectionPassEnded() {
  Writes(Stream::kError);
  currentFile_.clear();
  walk_ = WalkProgress();
}

void StatusLineReport::ArgumentTotals(const char*, const RunCounters&) {
  Writes(Stream::kOutput);
  currentFile_.clear();
  walk_ = WalkProgress();
}

void StatusLineReport::DumpFileTrouble(DumpTrouble, const char*) { Writes(Stream::kError); }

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
  platform::WatchInterruptions();
  line_.reset(new StatusLine(&output_));
  report_.reset(new StatusLineReport(line_.get(), platform::StandardOutputIsTerminal()));
  report_->Join(reports);
  StatusLineReport* report = report_.get();
  ticker_.reset(new Ticker(kTickPause, [report] { report->Tick(); }));
}
