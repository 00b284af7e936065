// PrepareFile: the part of a file's road that needs nothing of the run, so
// that it can be done ahead on another thread: the file read by its level
// source into its collection and the texts its dump copies, the facts of
// every level slot taken, and every level that will be examined examined
// (and, when -m asks for it, examined once more with its man ignored).
// What the run then
// does with the file (matching, dumps, reports, counts) stays with the run's
// own thread, in file order.
//
// A PreparedFile owns everything it holds and shares nothing with the thread
// that made it: it is handed over whole.
#ifndef SOKOTWIN_SEARCH_FILE_PREPARATION_H_
#define SOKOTWIN_SEARCH_FILE_PREPARATION_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/examine.h"
#include "geometry/geometry_options.h"
#include "geometry/workspace.h"
#include "levels/level.h"
#include "search/stored_level.h"
#include "levels/level_source.h"

// What a file's preparation asks for; copied into the job, as the run's
// settings may change once the job is handed on.
struct Preparation {
  GeometryOptions geometry;
  bool manlessToo = false;  // -m: a level whose man cleaning moved, again without him
  bool identities = false;  // the levels' identities are said (--json) or stored
  DumpText dumpText = DumpText::kNone;  // the text the dump copies with each level
  const LevelSource* source = &LevelFileSource();  // lives as long as the program
};

// The facts of one level slot and its examinations; none for a level that
// is not admitted (see IsAdmitted).
struct PreparedLevel {
  bool present = false;  // the slot holds a level
  StoredLevel level;
  Examination exam;
  bool manlessExamined = false;  // exam.manMoved and the man-ignored examination asked for
  Examination manless;
  // A level from the library index: the packed bytes of exam's and
  // manless's forms, borrowed from the section it was read from (the forms
  // hold none of their own); null otherwise.
  const uint8_t* storedPacked = nullptr;
  const uint8_t* storedManlessPacked = nullptr;
};

struct PreparedFile {
  bool opened = false;  // false: the file could not be opened; nothing else is set
  bool skipped = false;  // binary content, and no level with a man at its end
  // The first line with binary content (0: none) and its control
  // characters (bit c for code c).
  int32_t binaryLine = 0;
  uint32_t binaryMask = 0;
  FileFormat format = FileFormat::kText;
  // Why the reading stopped before the file's end; empty when it did not.
  std::string readError;
  // The file as read: its level slots and their text. Null when the
  // levels' facts and examinations came from the library index.
  std::unique_ptr<c_SokobanCollection> collection;
  // The dump's text of each level slot; null when the dump needs none.
  std::shared_ptr<const LevelTexts> texts;
  // One per level slot; none for a skipped file.
  std::vector<PreparedLevel> levels;
  // The library index (--index): it holds the file unchanged already, or
  // the file's new section for it. fromIndex: the file was not read; its
  // levels are those of indexSection (levels is empty).
  bool indexUnchanged = false;
  bool fromIndex = false;
  std::string indexSection;
};

// A level with a grid to hold and a man goes into the run; any other is
// named and kept out.
bool IsAdmitted(const c_SokobanLevel& level);

// Reads the file at path (UTF-8) through the preparation's source and
// examines its admitted levels.
PreparedFile PrepareFile(const std::string& path, const Preparation& preparation,
                         GeometryWorkspace* workspace);

#endif  // SOKOTWIN_SEARCH_FILE_PREPARATION_H_
