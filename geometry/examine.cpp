// Examine (see examine.h): a private copy of the level's grid (in the
// workspace), stripped as asked, its free boxes counted, then normalized.
#include "geometry/examine.h"

#include <cstring>
#include <vector>

#include "geometry/normalize.h"
#include "levels/cell.h"

namespace {

// Maps the strip mode to the cell bits to clear; kNone gives 0, which Examine reads as nothing to
// strip, so StripCells is not called.
uint8_t StripMask(StripMode mode) {
  switch (mode) {
    case StripMode::kBoxes:
      return kBox;
    case StripMode::kBoxesAndTargets:
      return kBox | kTarget;
    case StripMode::kNone:
      break;
  }
  return 0;
}

}  // namespace

void StripCells(uint8_t* grid, size_t width, size_t height, uint8_t mask) {
  ForEachInterior(width, height,
                  [&](size_t cell) { grid[cell] &= static_cast<uint8_t>(~mask); });
}

Examination Examine(const c_SokobanLevel& level, const GeometryOptions& options,
                    bool ignoreMan, GeometryWorkspace* workspace) {
  Examination exam;
  const size_t cells = CellCount(level.width, level.height);
  std::vector<uint8_t>& grid = workspace->grid;
  // The workspace grid only grows, so after a larger level it still holds that level's bytes past
  // cells; only the first cells bytes are written and read here.
  if (grid.size() < cells) grid.resize(cells);
  if (level.grid && cells > 0) {
    memcpy(grid.data(), level.grid, cells);
  } else if (cells > 0) {
    // Without a level grid every cell becomes kFrame.
    memset(grid.data(), kFrame, cells);
  }
  const uint8_t mask = StripMask(options.stripMode);
  // Stripping comes before the count below, so with StripMode::kBoxes the free box count is always
  // 0.
  if (mask != 0 && cells > 0) {
    StripCells(grid.data(), static_cast<size_t>(level.width),
               static_cast<size_t>(level.height), mask);
  }
  // Counted on the stripped grid before Normalize cleans it.
  exam.freeBoxCount = SaturatedInt32(CountBoxes(grid.data(), cells).freeBoxes);
  Normalize(level, grid.data(), level.manPos, ignoreMan, options, workspace, &exam);
  return exam;
}
