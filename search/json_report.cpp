// The report as JSON Lines (see json_report.h). Every record of a type has
// the same fields in the same order; a field that does not apply is null.
#include "search/json_report.h"

#include <nlohmann/json.hpp>

#include "geometry/key_digest.h"
#include "search/match.h"

namespace {

// Objects keep their fields in the order they were added.
using Json = nlohmann::ordered_json;

// One record as one line: UTF-8, bad bytes as U+FFFD, no blanks.
std::string Line(const Json& record) {
  // dump(-1) writes compact JSON on one line; ensure_ascii false keeps UTF-8 as it is, and
  // error_handler_t::replace puts U+FFFD for invalid UTF-8 instead of throwing.
  return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const char* PassName(bool namedPass) { return namedPass ? "named" : "collection"; }

// Text of the level files and the command line, null when empty.
Json Text(const VString& text) {
  if (text.IsEmpty()) return Json();
  // Length decides how many bytes are taken, not a terminator.
  return std::string(text.Text(), text.Length());
}

// value is ignored when not known, so callers may pass any placeholder.
Json Count(bool known, int32_t value) { return known ? Json(value) : Json(); }

// kRead breaks to the shared return, so every FileOutcome gets a name; kSkipped is reported as
// not_text.
const char* StatusName(FileOutcome outcome) {
  switch (outcome) {
    case FileOutcome::kCannotOpen:
      return "cannot_open";
    case FileOutcome::kSkipped:
      return "not_text";
    case FileOutcome::kRead:
      break;
  }
  return "read";
}

Json ReasonName(Invalidity invalidity) {
  const char* name = InvalidityName(invalidity);
  return name != nullptr ? Json(name) : Json();
}

Json FileRecord(bool namedPass, const char* path, const char* fullPath, const char* status) {
  Json record;
  record["type"] = "file";
  record["pass"] = PassName(namedPass);
  record["path"] = path;
  // Null for paths that were not found, where the caller passes nullptr.
  record["full_path"] = fullPath != nullptr ? Json(fullPath) : Json();
  record["status"] = status;
  // These three fields are set null here so every file record has them in this order; FileRead
  // assigns them afterwards, and an ordered_json key assigned again keeps its place.
  record["format"] = Json();
  record["levels"] = Json();
  record["binary_line"] = Json();
  return record;
}

// The file, number and lines of an entry.
void AddPlace(Json* record, const std::string& path, const LevelKey& entry) {
  (*record)["path"] = path;
  (*record)["level"] = entry.levelNumber;
  (*record)["first_line"] = entry.firstLine;
  (*record)["last_line"] = entry.lastLine;
}

// The counts of the level as it was compared (cleaned); null where the
// compare options take the things away (-b, -t) or count none of them
// (-E; -T counts targets only).
void AddCounts(Json* record, const Examination* exam, const SearchSettings& settings) {
  // For example, with nothing stripped and compareMode kEmptySpaces, targets is null while
  // free_boxes holds the count; with boxes and targets stripped all three are null.
  const bool examined = exam != nullptr;
  const bool nothingStripped = settings.stripMode == StripMode::kNone;
  const bool boxes = examined && nothingStripped && settings.CountsBoxesAndTargets();
  const bool targets = examined && settings.stripMode != StripMode::kBoxesAndTargets &&
                       settings.compareMode != CompareMode::kEmptySpaces;
  (*record)["boxes"] = Count(boxes, examined ? exam->boxCount : 0);
  (*record)["targets"] = Count(targets, examined ? exam->targetCount : 0);
  (*record)["free_boxes"] = Count(examined && nothingStripped, examined ? exam->freeBoxCount : 0);
}

Json Identity(const StoredLevel& level) {
  return level.identity.empty() ? Json() : Json(level.identity);
}

// Null for a level that got no entry; otherwise the digest of its key form's packed bytes, normal
// size and man position.
Json Digest(const LevelKey* entry) {
  if (entry == nullptr) return Json();
  const KeyForm& form = entry->form;
  return KeyDigest(form.packed, static_cast<size_t>(form.packedSize), form.normWidth,
                   form.normHeight, form.normManPos);
}

Json Summary(const char* pass, const char* argument, const RunCounters& counters,
             bool similar) {
  Json record;
  record["type"] = "summary";
  record["pass"] = pass;
  record["argument"] = argument != nullptr ? Json(argument) : Json();
  record["levels"] = counters.totalLevels;
  record["unique"] = counters.uniqueLevels;
  record["duplicates"] = counters.duplicateLevels;
  // Group counts appear only in the collection summary, where argument is null.
  record["groups"] = argument == nullptr ? Json(counters.duplicateGroups) : Json();
  record["without_man"] = counters.noManLevels;
  record["boxes_not_targets"] = counters.boxTargetLevels;
  record["not_closed"] = counters.notClosedLevels;
  // This field exists only when similar search is on, as does the similar array of level records.
  if (similar) record["similar"] = counters.similarLevels;
  return record;
}

}  // namespace

std::string JsonReport::FoundPathOf(const LevelKey& entry, const char* fileBeingRead) const {
  if (entry.DisplayPath().IsEmpty()) return fileBeingRead;  // the same named file
  // Any other entry gets the found path FileRead recorded for its full path, or its own display
  // path when that file was not recorded.
  auto file = collectionFiles_.find(entry.FullPath().Text());
  return file != collectionFiles_.end() ? file->second : entry.DisplayPath().Text();
}

void JsonReport::PathNotFound(const char* path) {
  out_->WriteLine(Line(FileRecord(settings_.namedPass, path, nullptr, "not_found")));
}

void JsonReport::FileRead(const SourceFile& file, const FileReading& reading) {
  const bool read = reading.outcome == FileOutcome::kRead;
  // Only read files of the collection pass are recorded, keyed by full path, so match and group
  // records name them by the same path as their file record.
  if (read && !file.namedPass) collectionFiles_[file.fullPath.Text()] = file.foundPath.Text();
  Json record =
      FileRecord(file.namedPass, file.foundPath.Text(), file.fullPath.Text(),
                 StatusName(reading.outcome));
  // A file that could not be opened keeps format null; skipped files still report their format.
  if (reading.outcome != FileOutcome::kCannotOpen) {
    record["format"] = reading.format == FileFormat::kSlc ? "slc" : "text";
  }
  record["levels"] = Count(read, static_cast<int32_t>(reading.levelCount));
  // A binaryLine of 0 is reported as null.
  record["binary_line"] = Count(reading.binaryLine != 0, reading.binaryLine);
  out_->WriteLine(Line(record));
}

void JsonReport::LevelDone(const LevelPlace& place, const LevelOutcome& outcome) {
  const StoredLevel& level = *place.level;
  const bool namedPass = place.file->namedPass;
  Json record;
  record["type"] = "level";
  record["pass"] = PassName(namedPass);
  record["path"] = place.file->foundPath.Text();
  // position is 0-based; position 0 is level 1.
  record["level"] = place.position + 1;
  record["first_line"] = level.firstLine;
  record["last_line"] = level.lastLine;
  record["title"] = Text(level.title);
  record["author"] = Text(level.author);
  record["valid"] = outcome.invalidity == Invalidity::kNone;
  record["reason"] = ReasonName(outcome.invalidity);
  record["rows"] = level.rows;
  record["columns"] = level.columns;
  AddCounts(&record, outcome.exam, settings_);
  record["id"] = Identity(level);
  record["key"] = Digest(outcome.entry);
  record["compared"] = outcome.compared;
  // With -C the collection's levels are judged by the group report.
  const bool judged = outcome.compared && (namedPass || !settings_.groupReport);
  record["unique"] = judged ? Json(outcome.unique) : Json();
  record["group"] = outcome.linkedTo != nullptr ? Json(outcome.linkedTo->group) : Json();
  Json matches = Json::array();
  for (const Match& match : outcome.matches) {
    const LevelKey& earlier = *match.candidate;
    Json item;
    item["marker"] = MarkerText(match);
    // A match's target count applies only to the kTargets marker.
    item["targets"] = Count(match.marker == MatchMarker::kTargets, match.targetCount);
    item["pass"] = PassName(earlier.FromNamedPass());
    AddPlace(&item, FoundPathOf(earlier, place.file->foundPath.Text()), earlier);
    matches.push_back(std::move(item));
  }
  record["matches"] = std::move(matches);
  // Without similar search the field is left out, not set null.
  if (settings_.similarPercent > 0) {
    Json similar = Json::array();
    for (const SimilarMatch& match : outcome.similar) {
      const LevelKey& earlier = *match.candidate;
      Json item;
      item["pass"] = PassName(earlier.FromNamedPass());
      AddPlace(&item, FoundPathOf(earlier, place.file->foundPath.Text()), earlier);
      item["percentage"] = match.percent;
      item["differing_cells"] = match.differences;
      item["orientation"] = match.orientation;
      similar.push_back(std::move(item));
    }
    record["similar"] = std::move(similar);
  }
  out_->WriteLine(Line(record));
}

void JsonReport::GroupReport(const std::vector<GroupReportItem>& items) {
  for (const GroupReportItem& item : items) {
    if (item.kind != GroupItemKind::kGroup) continue;  // its level record says it
    const LevelKey& head = *item.entry;
    Json record;
    record["type"] = "group";
    record["group"] = head.group;
    Json place;
    // With an empty fileBeingRead, an entry whose display path is empty is given an empty path.
    AddPlace(&place, FoundPathOf(head, ""), head);
    record["head"] = std::move(place);
    Json members = Json::array();
    // Members are the entries chained from the head's next until null; the head itself is reported
    // once, as head.
    for (const LevelKey* member = head.next; member != nullptr; member = member->next) {
      Json shown;
      shown["marker"] = GroupMarkerText(member->marker);
      AddPlace(&shown, FoundPathOf(*member, ""), *member);
      members.push_back(std::move(shown));
    }
    record["members"] = std::move(members);
    out_->WriteLine(Line(record));
  }
}

// Collection totals always have a null argument, so their summary carries the group count.
void JsonReport::CollectionTotals(const RunCounters& counters, bool) {
  out_->WriteLine(Line(Summary("collection", nullptr, counters, settings_.similarPercent > 0)));
}

void JsonReport::ArgumentTotals(const char* argument, const RunCounters& counters) {
  out_->WriteLine(Line(Summary("named", argument, counters, settings_.similarPercent > 0)));
}

// Flushing at the end so lines still buffered reach the output.
void JsonReport::RunEnded() { out_->Flush(); }
