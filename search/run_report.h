// RunReport: everything a run has to say passes through this interface, as
// events with their data: the paths walked, the files read, what became of
// every level, the group report, the totals and the troubles of the dump
// file. The text report (text_report.h) says it on standard output and
// standard error, as the program always has; another report can say the
// same to a machine, without the search knowing.
//
// The data handed to an event is valid for the time of the call only.
#ifndef SOKOTWIN_SEARCH_RUN_REPORT_H_
#define SOKOTWIN_SEARCH_RUN_REPORT_H_

#include <cstdint>
#include <vector>

#include "geometry/examine.h"
#include "levels/level.h"
#include "search/level_key.h"
#include "search/match.h"
#include "search/run_counters.h"
#include "search/search_settings.h"
#include "search/source_file.h"
#include "search/stored_level.h"

// How reading a file went.
enum class FileOutcome {
  kRead,        // its levels follow
  kCannotOpen,
  kSkipped,     // binary content, and no level with a man at its end
};

struct FileReading {
  FileOutcome outcome = FileOutcome::kRead;
  uint32_t levelCount = 0;  // level slots, with kRead
  // The first line with binary content (0: none) and its control
  // characters (bit c for code c).
  int32_t binaryLine = 0;
  uint32_t binaryMask = 0;
  FileFormat format = FileFormat::kText;  // with kRead and kSkipped
  // Why the reading stopped before the file's end; empty when it did not.
  const char* readError = "";
  int64_t listedBytes = 0;  // its size as the walk listed it (0: not told)
};

// The level an event is about: its slot in its file (from 0) and its
// facts.
struct LevelPlace {
  const SourceFile* file = nullptr;
  const StoredLevel* level = nullptr;
  int position = 0;
  // The level as read, for a report that draws its grid (--html); null
  // when its file was not read (its facts came from the library index).
  const c_SokobanLevel* grid = nullptr;
};

// Why a level is invalid.
enum class Invalidity {
  kNone,
  kTooLarge,      // its grid could not be made; not counted or compared
  kNoMan,         // not counted or compared
  kBoxesTargets,  // boxes and targets differ; compared all the same
  kNotClosed,     // the man reaches the edge; compared all the same
};

// The name by which the machine-read reports give the reason:
// "too_large", "no_man", "boxes_not_targets" or "not_closed"; null for
// kNone.
const char* InvalidityName(Invalidity invalidity);

// Everything the run found out about a level, once it is done with it.
struct LevelOutcome {
  Invalidity invalidity = Invalidity::kNone;
  // Null for kTooLarge and kNoMan. Its canonical form has been moved into
  // the entry: read it there.
  const Examination* exam = nullptr;
  // -m: the examination with the man ignored, whose form the level's
  // man-less entry holds; null when there was none.
  const Examination* manlessExam = nullptr;
  const LevelKey* entry = nullptr;    // its first entry; null when it has none
  std::vector<Match> matches;         // the matches reported, in order
  std::vector<SimilarMatch> similar;  // --similar: the similar levels reported, in order
  bool unique = false;                // counted unique
  bool compared = false;              // false when only entered (collection without -c)
  const LevelKey* linkedTo = nullptr; // -C: the head of the group it joined
};

// The group report (-C): the entries of the collection in the order they
// were entered, those that are shown: unique levels (when they are
// reported), the heads of the groups (when duplicates are reported), whose
// members follow the head's chain, and (--similar) the levels in no group
// that have similar levels.
enum class GroupItemKind {
  kUnique,
  kGroup,
  kSimilar,  // a level in no group, with its similar lines
};

// A similar line of the group report and the level it belongs to: the
// item's entry or one of its members.
struct GroupSimilarLine {
  const LevelKey* level = nullptr;
  SimilarLine line;
};

struct GroupReportItem {
  const LevelKey* entry = nullptr;
  GroupItemKind kind = GroupItemKind::kUnique;
  // --similar: the similar lines of the entry, then those of each member in
  // the chain's order (without their differing cells); each level's first
  // line carries "sim(n)", numbered in the order of the report.
  std::vector<GroupSimilarLine> similar;
};

// Why the dump file cannot be used or written. The run's other output file
// (the JSON report's) is spoken of in the same words.
enum class DumpTrouble {
  kCannotCreate,  // "Can not create"
  kNotEmpty,      // an existing file with content: it is never overwritten
  kCannotWrite,   // a write failed; said once
  kDamagedIndex,  // the library index was no whole index of ours: rebuilt
  kSameFile,      // the dump file is a report's file too; neither is written
};

class RunReport {
 public:
  virtual ~RunReport() = default;

  // A pass begins (the collection pass, or one named argument) with the
  // settings it runs with; a report that writes by them keeps a copy. The
  // one event with a body of its own: a report that depends on no setting
  // may leave it.
  virtual void PassBegins(const SearchSettings& settings) { static_cast<void>(settings); }

  // The walk of a path has listed the files it will read, with the bytes
  // they hold; their FileRead events follow. A report that shows no
  // progress may leave it.
  virtual void FilesListed(uint32_t files, int64_t bytes) {
    static_cast<void>(files);
    static_cast<void>(bytes);
  }

  // The walk. FileStarted comes before a file is read, FileRead after.
  virtual void PathNotFound(const char* path) = 0;
  virtual void ProcessingPath(const char* path) = 0;
  virtual void FileStarted(const SourceFile& file) = 0;
  virtual void FileRead(const SourceFile& file, const FileReading& reading) = 0;

  // A level, in the order of these calls: at most one of LevelTooLarge and
  // LevelWithoutMan; else LevelExamined, InvalidLevel when it is invalid,
  // its duplicate lines or its unique line (for each of its entries), its
  // similar lines (--similar; with -C in the collection pass the group
  // report lists them again, under the level's group); last LevelDone.
  virtual void LevelTooLarge(const LevelPlace& place) = 0;
  virtual void LevelWithoutMan(const LevelPlace& place) = 0;
  virtual void LevelExamined(const LevelPlace& place, const Examination& exam) = 0;
  virtual void InvalidLevel(const LevelPlace& place, Invalidity invalidity,
                            const Examination& exam) = 0;
  virtual void DuplicateLine(const LevelPlace& place, const LevelKey& entry,
                             const MatchLine& line) = 0;
  virtual void UniqueLine(const LevelPlace& place, const LevelKey& entry) = 0;
  virtual void SimilarLevel(const LevelPlace& place, const LevelKey& entry,
                            const SimilarLine& line) = 0;
  virtual void LevelDone(const LevelPlace& place, const LevelOutcome& outcome) = 0;

  // The ends of the passes.
  virtual void CollectionPassEnded() = 0;
  virtual void GroupReport(const std::vector<GroupReportItem>& items) = 0;
  virtual void CollectionTotals(const RunCounters& counters, bool noLevels) = 0;
  virtual void ArgumentTotals(const char* argument, const RunCounters& counters) = 0;

  // The dump file.
  virtual void DumpFileTrouble(DumpTrouble trouble, const char* path) = 0;

  // Nothing follows.
  virtual void RunEnded() = 0;
};

#endif  // SOKOTWIN_SEARCH_RUN_REPORT_H_
