// For the geometry tests: levels drawn as rows of level text, built by the
// level builder, and the pictures that DrawGrid makes of their grids, so
// that a test can state a cleaned grid as the picture it expects.
#ifndef SOKOTWIN_TESTS_DRAWN_LEVELS_H_
#define SOKOTWIN_TESTS_DRAWN_LEVELS_H_

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/vstring.h"
#include "geometry/grid_printer.h"
#include "geometry/orientation.h"
#include "geometry/workspace.h"
#include "levels/level.h"
#include "levels/level_builder.h"

namespace drawn {

using Rows = std::vector<std::string>;

inline std::unique_ptr<c_SokobanLevel> Level(const Rows& rows, int number = 1) {
  std::vector<VString> texts;
  for (const std::string& row : rows) texts.emplace_back(row.c_str());
  return std::unique_ptr<c_SokobanLevel>(BuildLevel(texts.data(), texts.size(), number));
}

// The rows as DrawGrid draws them: each followed by a line end.
inline std::string Lines(const Rows& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// The picture of a grid of the level's size, added walls shown as X, with
// the man on the cell given by the low 31 bits of man (none for -1).
inline std::string Picture(const c_SokobanLevel& level, const uint8_t* grid, int32_t man) {
  const int64_t cell = man == -1 ? -1 - level.width : (man & 0x7FFFFFFF);
  const int64_t row = cell < 0 ? -1 : cell / level.width;
  const int64_t column = cell < 0 ? -1 : cell % level.width;
  std::string text;
  DrawGrid(level.width, level.height, grid, column, row, true, &text);
  return text;
}

// A private copy of a level's grid with a workspace set up for it, as
// normalization prepares them for the cleaning steps.
struct WorkGrid {
  explicit WorkGrid(const c_SokobanLevel& level)
      : cells(level.grid, level.grid + CellCount(level.width, level.height)),
        man(level.manPos) {
    workspace.SetUp(level.width, level.height);
  }
  std::vector<uint8_t> cells;
  int32_t man;
  GeometryWorkspace workspace;
};

// The rows turned or mirrored into orientation transform (orientation.h),
// short rows padded with floor first.
inline Rows OrientRows(const Rows& rows, uint32_t transform) {
  size_t width = 0;
  for (const std::string& row : rows) width = std::max(width, row.size());
  std::vector<uint8_t> text;
  for (const std::string& row : rows) {
    text.insert(text.end(), row.begin(), row.end());
    text.insert(text.end(), width - row.size(), '-');
  }
  std::vector<uint8_t> turned;
  OrientGrid(text.data(), width, rows.size(), transform, &turned);
  const size_t turnedWidth = (transform & 4) ? rows.size() : width;
  Rows result;
  for (size_t start = 0; start < turned.size(); start += turnedWidth) {
    result.emplace_back(turned.begin() + start, turned.begin() + start + turnedWidth);
  }
  return result;
}

}  // namespace drawn

#endif  // SOKOTWIN_TESTS_DRAWN_LEVELS_H_
