// The recording test report (see recording_report.h).
#include "tests/recording_report.h"

#include <cstdio>

#include "search/match.h"

namespace {

// position counts from zero, but the name counts from one: position 0 gives "level 1: ".
std::string LevelName(const LevelPlace& place) {
  return "level " + std::to_string(place.position + 1) + ": ";
}

std::string Lines(const LevelKey& key) {
  return "(" + std::to_string(key.firstLine) + "-" + std::to_string(key.lastLine) + ")";
}

// An empty display path means the candidate came from the level's own file.
std::string Where(const LevelKey& key) {
  return key.DisplayPath().IsEmpty() ? "own file" : std::string("from ") + key.DisplayPath().Text();
}

std::string Binary(const FileReading& reading) {
  if (reading.binaryLine == 0) return "";
  std::string text = ", binary at line " + std::to_string(reading.binaryLine) + " [";
  for (int bit = 0; bit < 32; ++bit) {
    char code[4];
    snprintf(code, sizeof code, " %02x", bit);
    if (reading.binaryMask & (1u << bit)) text += code;
  }
  return text + " ]";
}

}  // namespace

// Every event goes to events in arrival order. list, when not null, also gets it; run-wide events
// pass nullptr and so appear in events alone.
void RecordingReport::Add(std::vector<std::string>* list, const std::string& event) {
  events.push_back(event);
  if (list != nullptr) list->push_back(event);
}

// The counters are reset too, so a test can reuse one report for several runs.
void RecordingReport::Clear() {
  events.clear();
  walk.clear();
  files.clear();
  levels.clear();
  pictures.clear();
  levelsDone = 0;
  uniqueDone = 0;
}

void RecordingReport::PathNotFound(const char* path) {
  Add(&walk, std::string("not found ") + path);
}

void RecordingReport::ProcessingPath(const char* path) {
  Add(&walk, std::string("processing ") + path);
}

// The binary suffix is added whatever the outcome was.
void RecordingReport::FileRead(const SourceFile& file, const FileReading& reading) {
  std::string event = std::string("file ") + file.foundPath.Text() + ": ";
  switch (reading.outcome) {
    case FileOutcome::kRead:
      event += std::to_string(reading.levelCount) + " levels";
      break;
    case FileOutcome::kCannotOpen:
      event += "can't open";
      break;
    case FileOutcome::kSkipped:
      event += "skipped";
      break;
  }
  Add(&files, event + Binary(reading));
}

void RecordingReport::LevelTooLarge(const LevelPlace& place) {
  Add(&levels, LevelName(place) + "too large");
}

void RecordingReport::LevelWithoutMan(const LevelPlace& place) {
  Add(&levels, LevelName(place) + "no man");
}

// A level without pictures records nothing. Pictures are joined with no separator, so tests
// compare the whole text.
void RecordingReport::LevelExamined(const LevelPlace& place, const Examination& exam) {
  if (exam.pictures.empty()) return;
  Add(&levels, LevelName(place) + "pictures");
  pictures += exam.pictures;
}

// Only these two invalidities are recorded; any other value adds no event.
void RecordingReport::InvalidLevel(const LevelPlace& place, Invalidity invalidity,
                                   const Examination& exam) {
  if (invalidity == Invalidity::kBoxesTargets) {
    Add(&levels, LevelName(place) + "boxes " + std::to_string(exam.boxCount) + " != targets " +
                     std::to_string(exam.targetCount));
  } else if (invalidity == Invalidity::kNotClosed) {
    Add(&levels, LevelName(place) + "not closed");
  }
}

// The entry argument is not used; the text describes line.match.candidate, which must not be null.
// For example: "level 2: dup(1) <marker> 5 (10-20) own file".
void RecordingReport::DuplicateLine(const LevelPlace& place, const LevelKey&,
                                    const MatchLine& line) {
  std::string event = LevelName(place);
  if (line.dupNumber > 0) event += "dup(" + std::to_string(line.dupNumber) + ") ";
  if (!line.first) event += "... ";
  const LevelKey& candidate = *line.match.candidate;
  event += MarkerText(line.match) + " " + std::to_string(candidate.levelNumber) + " " +
           Lines(candidate) + " " + Where(candidate);
  Add(&levels, event);
}

// For example: "level 3: sim(1) 95% 7 (1-9) from a.xsb (2 cells, orientation 1)".
void RecordingReport::SimilarLevel(const LevelPlace& place, const LevelKey&,
                                   const SimilarLine& line) {
  std::string event = LevelName(place);
  if (line.simNumber > 0) event += "sim(" + std::to_string(line.simNumber) + ") ";
  if (!line.first) event += "... ";
  const LevelKey& candidate = *line.match.candidate;
  event += std::to_string(line.match.percent) + "% " + std::to_string(candidate.levelNumber) +
           " " + Lines(candidate) + " " + Where(candidate) + " (" +
           std::to_string(line.match.differences) + " cells, orientation " +
           std::to_string(line.match.orientation) + ")";
  Add(&levels, event);
}

void RecordingReport::UniqueLine(const LevelPlace& place, const LevelKey&) {
  Add(&levels, LevelName(place) + "unique");
}

// No event is recorded here, only the two counters.
void RecordingReport::LevelDone(const LevelPlace&, const LevelOutcome& outcome) {
  ++levelsDone;
  if (outcome.unique) ++uniqueDone;
}

void RecordingReport::CollectionPassEnded() { Add(nullptr, "collection pass ended"); }

// A unique item gives one line. For a group or similar item, the members are followed through
// next, starting after entry, so the head appears only once in the name. Each member's marker is
// written straight before its number.
void RecordingReport::GroupReport(const std::vector<GroupReportItem>& items) {
  for (const GroupReportItem& item : items) {
    const LevelKey& entry = *item.entry;
    const std::string name =
        std::to_string(entry.levelNumber) + " (" + entry.DisplayPath().Text() + ")";
    if (item.kind == GroupItemKind::kUnique) {
      Add(nullptr, "unique " + name);
      continue;
    }
    std::string event = (item.kind == GroupItemKind::kGroup ? "group " : "similar ") + name + ":";
    for (const LevelKey* member = entry.next; member != nullptr; member = member->next) {
      event += std::string(" ") + member->marker + std::to_string(member->levelNumber) + " (" +
               member->DisplayPath().Text() + ")";
    }
    Add(nullptr, event);
  }
}

// The ", no levels" suffix is added only when noLevels is set.
void RecordingReport::CollectionTotals(const RunCounters& counters, bool noLevels) {
  Add(nullptr, "totals: " + std::to_string(counters.totalLevels) + " levels, " +
                   std::to_string(counters.uniqueLevels) + " unique, " +
                   std::to_string(counters.duplicateLevels) + " duplicate, " +
                   std::to_string(counters.duplicateGroups) + " groups" +
                   (noLevels ? ", no levels" : ""));
}

// The three invalid counts appear in the order no man / boxes-targets / not closed.
void RecordingReport::ArgumentTotals(const char* argument, const RunCounters& counters) {
  Add(nullptr, std::string("totals of ") + argument + ": " +
                   std::to_string(counters.totalLevels) + " levels, " +
                   std::to_string(counters.uniqueLevels) + " unique, " +
                   std::to_string(counters.duplicateLevels) + " duplicate, invalid " +
                   std::to_string(counters.noManLevels) + "/" +
                   std::to_string(counters.boxTargetLevels) + "/" +
                   std::to_string(counters.notClosedLevels));
}

// Any trouble not matched by the first four tests is reported as "can't write".
void RecordingReport::DumpFileTrouble(DumpTrouble trouble, const char* path) {
  const char* what = trouble == DumpTrouble::kCannotCreate   ? "can't create"
                     : trouble == DumpTrouble::kNotEmpty     ? "not empty"
                     : trouble == DumpTrouble::kDamagedIndex ? "damaged index"
                     : trouble == DumpTrouble::kSameFile     ? "same file"
                                                             : "can't write";
  Add(nullptr, std::string("dump file ") + path + ": " + what);
}

// Like the other run-wide events, this goes only into events.
void RecordingReport::RunEnded() { Add(nullptr, "run ended"); }
