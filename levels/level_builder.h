// BuildLevel: turns the rows collected for one level into a c_SokobanLevel
// with its cell grid (one-cell frame of 0xFF around the level text).
#ifndef SOKOTWIN_LEVELS_LEVEL_BUILDER_H_
#define SOKOTWIN_LEVELS_LEVEL_BUILDER_H_

#include <vector>

#include "base/vstring.h"
#include "levels/level.h"

// The rows of one level in line order and the level's number within its
// file. Returns a new level, or null when the rows give no level: no column
// is left after the margin, no row is left, or the grid's cell count does
// not fit 32 bits or cannot be allocated. The rows are consumed (emptied)
// either way.
c_SokobanLevel* BuildLevel(std::vector<VString>* rows, int number);

#endif  // SOKOTWIN_LEVELS_LEVEL_BUILDER_H_
