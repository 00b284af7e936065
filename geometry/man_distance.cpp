// ManDistance (see man_distance.h): a breadth-first walk, generation by
// generation, through the free cells of a copy of the level's grid.
#include "geometry/man_distance.h"

#include <cstring>

#include "levels/cell.h"

namespace {

bool InsideGrid(const c_SokobanLevel& level, int32_t cell) {
  return cell >= 0 && static_cast<size_t>(cell) < CellCount(level.width, level.height);
}

// The number of moves from start to target through free cells of work, or
// -1 when he cannot get there.
int32_t WalkDistance(uint8_t* work, size_t width, size_t start, size_t target, size_t* queue) {
  size_t head = 0;
  size_t tail = 0;
  queue[tail++] = start;
  int64_t moves = 0;
  while (head < tail) {
    ++moves;
    const size_t generationEnd = tail;
    while (head < generationEnd) {
      const size_t cell = queue[head++];
      const size_t neighbours[4] = {cell - 1, cell + 1, cell - width, cell + width};
      for (size_t next : neighbours) {
        if (next == target) return moves > INT32_MAX ? INT32_MAX : static_cast<int32_t>(moves);
      }
      for (size_t next : neighbours) {
        if (!IsFree(work[next])) continue;
        work[next] = kVisitMark;
        queue[tail++] = next;
      }
    }
  }
  return -1;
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
