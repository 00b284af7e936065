// Every event to both reports, the first first (see report_pair.h).
#include "search/report_pair.h"

// Every method calls first_ and then second_ with the same arguments, so the second report hears
// an event only after the first has returned. Neither pointer is checked, so both must be
// non-null.
void ReportPair::PathNotFound(const char* path) {
  first_->PathNotFound(path);
  second_->PathNotFound(path);
}

// Same order here: the text report passed first prints before the second report hears the path.
void ReportPair::ProcessingPath(const char* path) {
  first_->ProcessingPath(path);
  second_->ProcessingPath(path);
}

void ReportPair::FileStarted(const SourceFile& file) {
  first_->FileStarted(file);
  second_->FileStarted(file);
}

// The reading, and its readError text, are handed to both as they are.
void ReportPair::FileRead(const SourceFile& file, const FileReading& reading) {
  first_->FileRead(file, reading);
  second_->FileRead(file, reading);
}

void ReportPair::LevelTooLarge(const LevelPlace& place) {
  first_->LevelTooLarge(place);
  second_->LevelTooLarge(place);
}

void ReportPair::LevelWithoutMan(const LevelPlace& place) {
  first_->LevelWithoutMan(place);
  second_->LevelWithoutMan(place);
}

void ReportPair::LevelExamined(const LevelPlace& place, const Examination& exam) {
  first_->LevelExamined(place, exam);
  second_->LevelExamined(place, exam);
}

void ReportPair::InvalidLevel(const LevelPlace& place, Invalidity invalidity,
                              const Examination& exam) {
  first_->InvalidLevel(place, invalidity, exam);
  second_->InvalidLevel(place, invalidity, exam);
}

void ReportPair::DuplicateLine(const LevelPlace& place, const LevelKey& entry,
                               const MatchLine& line) {
  first_->DuplicateLine(place, entry, line);
  second_->DuplicateLine(place, entry, line);
}

void ReportPair::UniqueLine(const LevelPlace& place, const LevelKey& entry) {
  first_->UniqueLine(place, entry);
  second_->UniqueLine(place, entry);
}

// The outcome's pointers are valid only for the call, so neither report may keep them once
// LevelDone returns.
void ReportPair::LevelDone(const LevelPlace& place, const LevelOutcome& outcome) {
  first_->LevelDone(place, outcome);
  second_->LevelDone(place, outcome);
}

void ReportPair::CollectionPassEnded() {
  first_->CollectionPassEnded();
  second_->CollectionPassEnded();
}

// Both reports receive the same vector of items by reference.
void ReportPair::GroupReport(const std::vector<GroupReportItem>& items) {
  first_->GroupReport(items);
  second_->GroupReport(items);
}

void ReportPair::CollectionTotals(const RunCounters& counters, bool noLevels) {
  first_->CollectionTotals(counters, noLevels);
  second_->CollectionTotals(counters, noLevels);
}

void ReportPair::ArgumentTotals(const char* argument, const RunCounters& counters) {
  first_->ArgumentTotals(argument, counters);
  second_->ArgumentTotals(argument, counters);
}

void ReportPair::DumpFileTrouble(DumpTrouble trouble, const char* path) {
  first_->DumpFileTrouble(trouble, path);
  second_->DumpFileTrouble(trouble, path);
}

// The last event: after it neither report hears anything more from the pair.
void ReportPair::RunEnded() {
  first_->RunEnded();
  second_->RunEnded();
}
