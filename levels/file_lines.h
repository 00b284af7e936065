// FileLines: the lines of a text file as the reader read them (UTF-8, tabs
// expanded, without line ends), kept so that the dump texts of its levels
// are cut from what was read; and TextsOfLevels, which cuts them.
//
// The texts, by the kind asked for (see level_source.h), for the level in
// slot i of a file of n slots:
//   kFollowing  the level's first line up to the line before the next
//               level; to the end of the file for the last level
//   kPreceding  the line after the previous level (line 1 for the first)
//               up to the level's last line; to the end for the last level
//   kOwn        the level's first to last line
// A file of fewer than two slots gives its whole text to its level for
// kFollowing and kPreceding. Next to a slot that holds no level, a range
// ends (or starts) at the level's own lines.
#ifndef SOKOTWIN_LEVELS_FILE_LINES_H_
#define SOKOTWIN_LEVELS_FILE_LINES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "levels/level.h"
#include "levels/level_source.h"

class FileLines {
 public:
  void Add(const char* text, size_t length);
  int32_t Count() const { return static_cast<int32_t>(ends_.size()); }
  // Lines first..last (from 1; last < 0: to the end), each ended by '\n';
  // the part of the range outside the file gives nothing.
  std::string Text(int32_t first, int32_t last) const;

 private:
  std::string bytes_;         // every line, each ended by '\n'
  std::vector<size_t> ends_;  // where each line's '\n' stands in bytes_
};

LevelTexts TextsOfLevels(const FileLines& lines, const c_SokobanCollection& collection,
                         DumpText kind);

#endif  // SOKOTWIN_LEVELS_FILE_LINES_H_
