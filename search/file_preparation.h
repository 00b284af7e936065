// PrepareFile: the part of a file's road that needs nothing of the run, so
// that it can be done ahead on another thread: the file read by its level
// source into its collection and the texts its dump copies, and every
// level that will be examined examined (and, when -m
// asks for it, examined once more with its man ignored). What the run then
// does with the file (matching, dumps, reports, counts) stays with the run's
// own thread, in file order.
//
// A PreparedFile owns everything it holds and shares nothing with the thread
// that made it: it is handed over whole.
#ifndef SOKOTWIN_SEARCH_FILE_PREPARATION_H_
#define SOKOTWIN_SEARCH_FILE_PREPARATION_H_

#include <memory>
#include <string>
#include <vector>

#include "geometry/examine.h"
#include "geometry/geometry_options.h"
#include "geometry/workspace.h"
#include "levels/level.h"
#include "levels/level_source.h"

// What a file's preparation asks for; copied into the job, as the run's
// settings may change once the job is handed on.
struct Preparation {
  GeometryOptions geometry;
  bool manlessToo = false;  // -m: a level whose man cleaning moved, again without him
  DumpText dumpText = DumpText::kNone;  // the text the dump copies with each level
  const LevelSource* source = &LevelFileSource();  // lives as long as the program
};

// The examinations of one level slot; none for a level that is not
// admitted (see IsAdmitted).
struct PreparedLevel {
  Examination exam;
  bool manlessExamined = false;  // exam.manMoved and the man-ignored examination asked for
  Examination manless;
};

struct PreparedFile {
  bool opened = false;  // false: the file could not be opened; nothing else is set
  std::unique_ptr<c_SokobanCollection> collection;
  // The dump's text of each level slot; null when the dump needs none.
  std::shared_ptr<const LevelTexts> texts;
  // One per level slot of the collection; none for a skipped file.
  std::vector<PreparedLevel> levels;
};

// A level with a grid to hold and a man goes into the run; any other is
// named and kept out.
bool IsAdmitted(const c_SokobanLevel& level);

// Reads the file at path (UTF-8) through the preparation's source and
// examines its admitted levels.
PreparedFile PrepareFile(const std::string& path, const Preparation& preparation,
                         GeometryWorkspace* workspace);

#endif  // SOKOTWIN_SEARCH_FILE_PREPARATION_H_
