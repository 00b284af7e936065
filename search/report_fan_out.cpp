// Every event to each report in turn, watched (see report_fan_out.h).
#include "search/report_fan_out.h"

// Every event method below goes through Tell, so the watcher's bracketing and the reports' order
// are kept in one place. With no reports added, a watcher still sees a begin followed by an end;
// with a null watcher both calls are skipped.
template <typename Say>
void ReportFanOut::Tell(const Say& say) {
  if (watcher_ != nullptr) watcher_->EventBegins();
  // Reports hear the event in the order Add appended them, and the second hears it only after the
  // first returns.
  for (RunReport* report : reports_) say(report);
  // EventEnded comes only after the last report has returned, so a watcher holding the screen
  // gives it back once all reports have written.
  if (watcher_ != nullptr) watcher_->EventEnded();
}

// Each lambda captures the arguments by reference, so every report receives the caller's own
// objects. The data is valid only for the call, and Tell finishes inside it.
void ReportFanOut::PassBegins(const SearchSettings& settings) {
  Tell([&](RunReport* report) { report->PassBegins(settings); });
}

void ReportFanOut::FilesListed(uint32_t files, int64_t bytes) {
  Tell([&](RunReport* report) { report->FilesListed(files, bytes); });
}

// The path pointer goes to each report unchanged.
void ReportFanOut::PathNotFound(const char* path) {
  Tell([&](RunReport* report) { report->PathNotFound(path); });
}

void ReportFanOut::ProcessingPath(const char* path) {
  Tell([&](RunReport* report) { report->ProcessingPath(path); });
}

void ReportFanOut::FileStarted(const SourceFile& file) {
  Tell([&](RunReport* report) { report->FileStarted(file); });
}

void ReportFanOut::FileRead(const SourceFile& file, const FileReading& reading) {
  Tell([&](RunReport* report) { report->FileRead(file, reading); });
}

void ReportFanOut::LevelTooLarge(const LevelPlace& place) {
  Tell([&](RunReport* report) { report->LevelTooLarge(place); });
}

void ReportFanOut::LevelWithoutMan(const LevelPlace& place) {
  Tell([&](RunReport* report) { report->LevelWithoutMan(place); });
}

void ReportFanOut::LevelExamined(const LevelPlace& place, const Examination& exam) {
  Tell([&](RunReport* report) { report->LevelExamined(place, exam); });
}

void ReportFanOut::InvalidLevel(const LevelPlace& place, Invalidity invalidity,
                                const Examination& exam) {
  Tell([&](RunReport* report) { report->InvalidLevel(place, invalidity, exam); });
}

void ReportFanOut::DuplicateLine(const LevelPlace& place, const LevelKey& entry,
                                 const MatchLine& line) {
  Tell([&](RunReport* report) { report->DuplicateLine(place, entry, line); });
}

void ReportFanOut::SimilarLevel(const LevelPlace& place, const LevelKey& entry,
                                const SimilarLine& line) {
  Tell([&](RunReport* report) { report->SimilarLevel(place, entry, line); });
}

void ReportFanOut::UniqueLine(const LevelPlace& place, const LevelKey& entry) {
  Tell([&](RunReport* report) { report->UniqueLine(place, entry); });
}

// The outcome's pointers (exam, entry, linkedTo) are valid only for this call, so no report may
// keep them past its return.
void ReportFanOut::LevelDone(const LevelPlace& place, const LevelOutcome& outcome) {
  Tell([&](RunReport* report) { report->LevelDone(place, outcome); });
}

void ReportFanOut::CollectionPassEnded() {
  Tell([&](RunReport* report) { report->CollectionPassEnded(); });
}

void ReportFanOut::GroupReport(const std::vector<GroupReportItem>& items) {
  Tell([&](RunReport* report) { report->GroupReport(items); });
}

// noLevels is forwarded exactly as given.
void ReportFanOut::CollectionTotals(const RunCounters& counters, bool noLevels) {
  Tell([&](RunReport* report) { report->CollectionTotals(counters, noLevels); });
}

void ReportFanOut::ArgumentTotals(const char* argument, const RunCounters& counters) {
  Tell([&](RunReport* report) { report->ArgumentTotals(argument, counters); });
}

void ReportFanOut::DumpFileTrouble(DumpTrouble trouble, const char* path) {
  Tell([&](RunReport* report) { report->DumpFileTrouble(trouble, path); });
}

// RunEnded is bracketed by the watcher like every other event.
void ReportFanOut::RunEnded() {
  Tell([&](RunReport* report) { report->RunEnded(); });
}
