// For the property tests over the shared corpus of real collections: the
// collection files of a folder, a sample of their levels, each level drawn
// back as text (with its man on any cell), and a copy shifted and decorated
// outside its outer wall.
#ifndef SOKOTWIN_TESTS_CORPUS_LEVELS_H_
#define SOKOTWIN_TESTS_CORPUS_LEVELS_H_

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/drawn_levels.h"
#include "levels/collection_reader.h"
#include "levels/level.h"

namespace corpus {

using drawn::Rows;

// The names of the .xsb files of a folder, sorted.
inline std::vector<std::string> CollectionFiles(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* folder = opendir(dir.c_str())) {
    while (dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xsb") == 0) names.push_back(name);
    }
    closedir(folder);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Calls visit(id, level) for every step-th level of every collection file of
// dir, starting with each file's first; id is "file #number". Slots that
// hold no level are passed over.
template <typename Visit>
void ForEachSampledLevel(const std::string& dir, uint32_t step, Visit visit) {
  for (const std::string& name : CollectionFiles(dir)) {
    c_SokobanCollection collection;
    if (!ReadCollection(&collection, (dir + "/" + name).c_str())) continue;
    for (uint32_t i = 0; i < collection.levels.Count(); i += step) {
      if (const c_SokobanLevel* level = collection.LevelAt(i)) {
        visit(name + " #" + std::to_string(i + 1), *level);
      }
    }
  }
}

inline char CellCharacter(uint8_t cell, bool man) {
  if (IsWall(cell)) return '#';
  const bool box = HasBox(cell);
  const bool target = HasTarget(cell);
  if (man) return target ? '+' : '@';
  if (box) return target ? '*' : '$';
  return target ? '.' : '-';
}

// The level's text as the builder would read it back, with the man on
// manCell: floor as '-', so that no row loses its ends.
inline Rows TextOf(const c_SokobanLevel& level, int32_t manCell) {
  Rows rows;
  for (int32_t row = 1; row + 1 < level.height; ++row) {
    std::string text;
    for (int32_t column = 1; column + 1 < level.width; ++column) {
      const int32_t cell = row * level.width + column;
      text += CellCharacter(level.grid[cell], cell == manCell);
    }
    rows.push_back(text);
  }
  return rows;
}

inline Rows TextOf(const c_SokobanLevel& level) { return TextOf(level, level.manPos); }

// The builder cuts the common left margin up to the first '#': text whose
// first column has none would lose cells.
inline bool BuildsWhole(const Rows& rows) {
  return std::any_of(rows.begin(), rows.end(),
                     [](const std::string& row) { return !row.empty() && row[0] == '#'; });
}

// Copies of the text in each of the eight orientations that the builder
// reads back whole, named "orientation t".
inline std::vector<std::pair<std::string, Rows>> TurnedCopies(const Rows& rows) {
  std::vector<std::pair<std::string, Rows>> copies;
  for (uint32_t t = 0; t < 8; ++t) {
    Rows turned = drawn::OrientRows(rows, t);
    if (BuildsWhole(turned)) copies.emplace_back("orientation " + std::to_string(t), turned);
  }
  return copies;
}

// Shifted right and down, with walls, floor, a box and a target around.
inline Rows Decorated(const Rows& rows) {
  Rows result = {"#  $  .  ---", "--", "   ##"};
  for (const std::string& row : rows) result.push_back("#-$ " + row + " $-#");
  result.push_back("  ## $$ .");
  return result;
}

}  // namespace corpus

#endif  // SOKOTWIN_TESTS_CORPUS_LEVELS_H_
