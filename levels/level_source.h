// LevelSource: where the run's levels come from. A source reads one file
// into its levels and gives, for each level slot, the text a dump file
// copies with that level, taken from what was read: a dump never goes back
// to the file, so it holds exactly what was judged, even when the file is
// rewritten or removed while the run goes on.
//
// Which text travels with a level depends on the dump: the level and what
// follows it (-u, -L), what precedes it and the level (-U), or the level
// alone (-l). A source makes only the kind asked for, and none when no
// dump is made. Each text is a run of lines, each ended by '\n'; a line
// itself never holds '\n' or '\r'.
#ifndef SOKOTWIN_LEVELS_LEVEL_SOURCE_H_
#define SOKOTWIN_LEVELS_LEVEL_SOURCE_H_

#include <memory>
#include <string>
#include <vector>

#include "levels/level.h"

// The text copied with each level by the dump of the run.
enum class DumpText {
  kNone,       // no dump
  kFollowing,  // the level and the lines after it, up to the next level
  kPreceding,  // the lines after the previous level, then the level
  kOwn,        // the level's own lines
};

// One text per level slot of a file, in slot order.
using LevelTexts = std::vector<std::string>;

// What a source read from one file.
struct SourceReading {
  bool opened = false;  // false: the file could not be opened; nothing else is set
  std::unique_ptr<c_SokobanCollection> collection;
  // One text per slot of the collection; null when no text was asked for.
  std::shared_ptr<const LevelTexts> texts;
};

class LevelSource {
 public:
  virtual ~LevelSource() = default;
  // Reads the file at path (UTF-8) with the texts of the given kind.
  virtual SourceReading Read(const std::string& path, DumpText texts) const = 0;
};

// The source of level files on disk.
const LevelSource& LevelFileSource();

#endif  // SOKOTWIN_LEVELS_LEVEL_SOURCE_H_
