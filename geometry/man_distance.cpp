// ManDistance (see man_distance.h): a breadth-first walk, generation by
// generation, through the free cells of a copy of the level's grid.
#include "geometry/man_distance.h"

#include <cstring>

#include "geometry/flood.h"
#include "levels/cell.h"

namespace {

bool InsideGrid(const c_SokobanLevel& level, int32_t cell) {
  return cell >= 0 && static_cast<size_t>(cell) < CellCount(level.width, level.height);
}

// The number of moves from start to target through free cells of work, or
// -1 when he cannot get there.
int32_t WalkDistance(uint8_t* work, size_t width, size_t start, size_t target, size_t* queue) {
  int64_t moves = -1;
  queue[0] = start;
  FloodCells(width, queue, 1, [&](size_t next, int64_t generation) {
    if (next == target) {
      moves = generation;
      return FloodStep::kStop;
    }
    if (!IsFree(work[next])) return FloodStep::kPass;
    work[next] = kVisitMark;
    return FloodStep::kEnter;
  });
  return moves > INT32_MAX ? INT32_MAX : static_cast<int32_t>(moves);
}

}  // namespace

int32_t ManDistance(const c_SokobanLevel& level, int32_t start, int32_t target,
                    GeometryWorkspace* workspace) {
  if (!level.grid || !InsideGrid(level, start) || !InsideGrid(level, target)) return -1;
  if (!IsFree(level.grid[start]) || !IsFree(level.grid[target])) return -1;
  if (start == target) return 0;
  workspace->SetUp(level.width, level.height);
  uint8_t* work = workspace->work.data();
  memcpy(work, level.grid, workspace->cellCount);
  work[start] = kVisitMark;
  return WalkDistance(work, workspace->width, start, target, workspace->indices.data());
}
