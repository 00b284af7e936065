// RemoveInternalWalls (see internal_walls.h). The work copy carries the
// marks: 1 for a wall still standing, 255 for a wall connected to the outer
// wall.
#include "geometry/internal_walls.h"

#include <cstring>

#include "geometry/flood.h"
#include "geometry/workspace.h"
#include "levels/cell.h"

namespace {

constexpr uint8_t kStanding = 1;
constexpr uint8_t kDone = 255;

bool IsOpen(uint8_t cell) { return !IsWall(cell); }

// A wall with open cells on both sides of one axis is a thin wall and goes;
// the test reads the work copy as already thinned, row by row.
void ThinWalls(uint8_t* grid, uint8_t* work, size_t width, size_t height) {
  ForEachInterior(width, height, [&](size_t cell) {
    if (!IsWall(work[cell])) return;
    work[cell] = kStanding;
    const bool openAcross = IsOpen(work[cell - 1]) && IsOpen(work[cell + 1]);
    const bool openAlong = IsOpen(work[cell - width]) && IsOpen(work[cell + width]);
    if (openAcross || openAlong) work[cell] = grid[cell] = kFloor;
  });
}

// Floods the standing walls from every cell of the first and the last
// interior column (a start cell whatever it holds), marking them done.
void MarkConnectedWalls(uint8_t* work, size_t width, size_t height, size_t* queue) {
  size_t seeds = 0;
  for (size_t row = 1; row + 1 < height; ++row) {
    for (size_t cell : {row * width + 1, row * width + width - 2}) {
      if (work[cell] == kDone) continue;  // one column when the interior is
      work[cell] = kDone;
      queue[seeds++] = cell;
    }
  }
  FloodCells(width, queue, seeds, [work](size_t next, int64_t) {
    if (work[next] != kStanding) return FloodStep::kPass;
    work[next] = kDone;
    return FloodStep::kEnter;
  });
}

}  // namespace

void RemoveInternalWalls(GeometryWorkspace* workspace, uint8_t* grid, size_t width,
                         size_t height) {
  if (width < 3 || height < 3) return;
  const size_t cells = width * height;
  if (workspace->work.size() < cells) workspace->work.resize(cells);
  if (workspace->indices.size() < cells) workspace->indices.resize(cells);
  uint8_t* work = workspace->work.data();
  memcpy(work, grid, cells);
  ThinWalls(grid, work, width, height);
  MarkConnectedWalls(work, width, height, workspace->indices.data());
  ForEachInterior(width, height, [&](size_t cell) {
    if ((work[cell] & kWallMask) == kStanding) grid[cell] = kFloor;
  });
}
