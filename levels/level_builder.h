// BuildLevel: turns the rows collected for one level into a c_SokobanLevel
// with its cell grid (one-cell frame of 0xFF around the level text).
#ifndef SOKOTWIN_LEVELS_LEVEL_BUILDER_H_
#define SOKOTWIN_LEVELS_LEVEL_BUILDER_H_

#include <cstddef>
#include <cstdint>

#include "base/vstring.h"
#include "levels/level.h"

// The most cells (frame included) a level's grid may have. Cleaning and
// normalization need some twenty bytes per cell and time that grows faster
// than the cell count; real levels have a few hundred cells, so a level of
// millions of cells is hostile input, not a puzzle.
constexpr uint64_t kMaxLevelCells = uint64_t{1} << 24;

// The count rows of one level in line order and the level's number within
// its file. Returns a new level, or null when the rows give no level: no column
// is left after the margin, or no row is left. A grid of more than
// kMaxLevelCells cells, or one that cannot be allocated, gives a level
// marked tooLarge, without grid and man, whose width and height say what
// the grid would have been (at most INT32_MAX each). The rows are only
// read: trailing blanks and the margin are skipped in them, not cut out.
c_SokobanLevel* BuildLevel(const VString* rows, size_t count, int number);

#endif  // SOKOTWIN_LEVELS_LEVEL_BUILDER_H_
