// StatusLineReport: the status line of a long run (status_line.h) as one
// of the run's reports. It hears every event first in the fan-out of the
// run's reports (search/report_fan_out.h) and watches each from its begin
// to the end of the last report: it counts the files and levels read, notes
// the file being read, and takes the line off the screen before the other
// reports may write where the line is. A ticker keeps the line up to date
// meanwhile, from its own thread, through Tick.
//
// The line is drawn once nothing has been written to the screen for a
// second, kept up to date while that lasts, and erased before the next
// event that writes there (a line drawn and erased between two lines of
// output would only flicker), and at the run's end:
// - Standard output elsewhere (a file, a pipe): only the text report's
//   messages on standard error are written to the screen (the walk's
//   messages, the end of the collection pass, the dump file's troubles).
// - Standard output on a terminal too: the run's lines scroll by on the
//   same screen, and they show the progress themselves; the line stands
//   in the pauses (a large file, a slow disk, levels that print nothing).
// Events at which the text report writes nothing (a file begins, a level is
// done, a level examined without pictures) do not count as output.
// In both cases, what stays on the screen is what the run writes without
// the line, byte for byte: the text report ends every line it begins
// within the same event, so the line is always drawn on a line of its own.
// Standard output to a terminal goes out line by line, as stdio does it.
//
// RunStatusLine puts the pieces together for a run on standard error's
// terminal, and leaves the reports alone when standard error is no terminal.
#ifndef SOKOTWIN_APP_STATUS_LINE_REPORT_H_
#define SOKOTWIN_APP_STATUS_LINE_REPORT_H_

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/status_line.h"
#include "app/ticker.h"
#include "search/report_fan_out.h"
#include "search/run_report.h"

class StatusLineReport : public RunReport, public ReportFanOut::Watcher {
 public:
  // line is drawn with the clock it was made with, which must be clock.
  // standardOutputShared: standard output writes to the line's terminal
  // too. line must outlive the report.
  StatusLineReport(StatusLine* line, bool standardOutputShared,
                   MillisecondClock clock = SteadyMilliseconds);

  // Joins reports, as its first report and its watcher: reports added
  // later write only while the line is off the screen.
  void Join(ReportFanOut* reports);

  // Draws the line when it is due (see status_line.h and above). Called
  // from the ticker's thread; the events come from the run's thread.
  void Tick();

  // How long nothing must have been written to the screen before the line
  // is drawn.
  static constexpr int64_t kQuietPause = 1000;  // milliseconds

  // The watch: the screen is the reports' from an event's begin to its end.
  void EventBegins() override;
  void EventEnded() override;

  // Each event says where the text report writes at it, which takes the
  // line off the screen when that is the line's terminal; some also count.
  void PassBegins(const SearchSettings& settings) override {
    groupsReported_ = settings.ReportsGroups();
  }
  void FilesListed(uint32_t files, int64_t bytes) override;
  void PathNotFound(const char* path) override;
  void ProcessingPath(const char* path) override;
  void FileStarted(const SourceFile& file) override;
  void FileRead(const SourceFile& file, const FileReading& reading) override;
  void LevelTooLarge(const LevelPlace&) override { Writes(Stream::kOutput); }
  void LevelWithoutMan(const LevelPlace&) override { Writes(Stream::kOutput); }
  void LevelExamined(const LevelPlace&, const Examination& exam) override;
  void InvalidLevel(const LevelPlace&, Invalidity, const Examination&) override {
    Writes(Stream::kOutput);
  }
  void DuplicateLine(const LevelPlace&, const LevelKey&, const MatchLine&) override {
    Writes(Stream::kOutput);
  }
  void UniqueLine(const LevelPlace&, const LevelKey&) override { Writes(Stream::kOutput); }
  // The group report lists them with -C in the collection pass.
  void SimilarLevel(const LevelPlace&, const LevelKey&, const SimilarLine&) override {
    if (!groupsReported_) Writes(Stream::kOutput);
  }
  void LevelDone(const LevelPlace& place, const LevelOutcome& outcome) override;
  void CollectionPassEnded() override;
  void GroupReport(const std::vector<GroupReportItem>&) override { Writes(Stream::kOutput); }
  void CollectionTotals(const RunCounters&, bool) override { Writes(Stream::kOutput); }
  void ArgumentTotals(const char* argument, const RunCounters& counters) override;
  void DumpFileTrouble(DumpTrouble trouble, const char* path) override;
  void RunEnded() override;

 private:
  enum class Stream { kOutput, kError };
  // The event writes to stream: the line leaves the screen if that is where
  // the stream goes, and the quiet second begins again at the event's end.
  void Writes(Stream stream);

  StatusLine* line_;
  const bool standardOutputShared_;
  MillisecondClock clock_;
  // Guards everything below, and the screen: held from an event's begin to
  // its end.
  std::mutex mutex_;
  int64_t lastWritten_;      // when the screen was last written to
  bool eventWrites_ = false;  // the event being said writes to the screen
  uint32_t files_ = 0;
  uint32_t levels_ = 0;
  std::string currentFile_;
  WalkProgress walk_;     // of the path being walked
  int64_t walkStart_ = 0;  // when its files were listed
  bool ended_ = false;
  bool groupsReported_ = false;  // the pass's levels are said by the group report (-C)
};

// The status line of a run, when standard error is a terminal: the line on
// standard error, the report around the run's report, and the ticker. The
// run's time counts from the construction.
class RunStatusLine {
 public:
  // Joins reports (before the run's other reports are added) when standard
  // error is a terminal; else nothing changes.
  explicit RunStatusLine(ReportFanOut* reports);
  // Stops the ticker, then erases the line (the members go in this order).
  // The reports joined must hear no event after this.
  ~RunStatusLine() = default;
  RunStatusLine(const RunStatusLine&) = delete;
  RunStatusLine& operator=(const RunStatusLine&) = delete;

 private:
  StandardErrorStatusOutput output_;
  std::unique_ptr<StatusLine> line_;
  std::unique_ptr<StatusLineReport> report_;
  std::unique_ptr<Ticker> ticker_;  // last: it calls the report
};

#endif  // SOKOTWIN_APP_STATUS_LINE_REPORT_H_
