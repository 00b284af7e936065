// Flood of the man's area, dead-end filling, frozen boxes and the cleaning
// loop (see cleaning.h). Sweeps go row by row, left to right, and read the
// grid as already changed by the cells before: the results depend on that
// order, so it is kept exactly.
#include "geometry/cleaning.h"

#include <cstring>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "geometry/grid_printer.h"
#include "geometry/workspace.h"
#include "levels/cell.h"

namespace {

bool IsInterior(size_t cell, size_t width, size_t height) {
  if (width < 3 || cell >= width * height) return false;
  const size_t row = cell / width;
  const size_t column = cell % width;
  return row >= 1 && row + 1 < height && column >= 1 && column + 1 < width;
}

// Breadth-first flood from start through free cells of work, marking every
// cell entered with the visit mark. The frame is wall, so an interior start
// keeps the flood inside the grid.
void FloodFrom(uint8_t* work, size_t width, size_t start, size_t* queue) {
  size_t head = 0;
  size_t tail = 0;
  queue[tail++] = start;
  while (head < tail) {
    const size_t cell = queue[head++];
    const size_t neighbours[4] = {cell - 1, cell + 1, cell - width, cell + width};
    for (size_t next : neighbours) {
      if (!IsFree(work[next])) continue;
      work[next] = kVisitMark;
      queue[tail++] = next;
    }
  }
}

// True when the flood reached row 1, the last interior row, column 1 or the
// last interior column.
bool TouchesTextEdge(const uint8_t* work, size_t width, size_t height) {
  for (size_t column = 1; column + 1 < width; ++column) {
    if (IsVisited(work[width + column]) || IsVisited(work[(height - 2) * width + column])) {
      return true;
    }
  }
  for (size_t row = 1; row + 1 < height; ++row) {
    if (IsVisited(work[row * width + 1]) || IsVisited(work[row * width + width - 2])) {
      return true;
    }
  }
  return false;
}

// The man standing in a dead end steps out of it: the first of left, right,
// up, down whose cell is not a wall and holds no box, or a box that can be
// pushed onto a cell that is neither wall nor box. False when he is stuck.
bool WalkManOut(uint8_t* grid, size_t width, size_t cell, int32_t* manPos) {
  const ptrdiff_t steps[4] = {-1, 1, -static_cast<ptrdiff_t>(width),
                              static_cast<ptrdiff_t>(width)};
  for (ptrdiff_t step : steps) {
    const size_t next = cell + step;
    if (IsWall(grid[next]) || next > 0x7FFFFFFF) continue;
    if (HasBox(grid[next])) {
      const size_t beyond = next + step;
      if (IsWall(grid[beyond]) || HasBox(grid[beyond])) continue;
      grid[next] &= static_cast<uint8_t>(~kBox);
      grid[beyond] |= kBox;
    }
    *manPos = static_cast<int32_t>(next);
    return true;
  }
  return false;
}

// Cells waiting for a sweep, smallest index (first in sweep order) on top.
using SweepQueue = std::priority_queue<size_t, std::vector<size_t>, std::greater<size_t>>;

// Number of wall neighbours of every cell (interior walls only; the frame
// adds nothing). Walls themselves get 5 or more, so never count as dead ends.
std::vector<uint8_t> WallNeighbourCounts(const uint8_t* grid, size_t width, size_t height) {
  std::vector<uint8_t> counts(width * height, 0);
  ForEachInterior(width, height, [&](size_t cell) {
    if (!IsWall(grid[cell])) return;
    ++counts[cell - 1];
    ++counts[cell + 1];
    ++counts[cell - width];
    ++counts[cell + width];
    counts[cell] = 5;
  });
  return counts;
}

// What stands beside a cell: a wall on a horizontal side (left or right) or
// on a vertical side (up or down), a box on either.
struct Surroundings {
  bool hWall, vWall, hBox, vBox;
};

Surroundings Around(const uint8_t* grid, size_t width, size_t cell) {
  const uint8_t left = grid[cell - 1], right = grid[cell + 1];
  const uint8_t up = grid[cell - width], down = grid[cell + width];
  return {IsWall(left) || IsWall(right), IsWall(up) || IsWall(down),
          HasBox(left) || HasBox(right), HasBox(up) || HasBox(down)};
}

// Drops, over and over, the candidates that lack a wall (in settled) on a
// horizontal or on a vertical side; a dropped candidate opens its cell in
// settled. Returns how many candidates are left at the front of the list.
size_t SettleCandidates(size_t* candidates, size_t count, uint8_t* settled, size_t width) {
  bool dropped = true;
  while (dropped && count > 0) {
    dropped = false;
    for (size_t k = count; k-- > 0;) {
      const Surroundings around = Around(settled, width, candidates[k]);
      if (around.hWall && around.vWall) continue;
      settled[candidates[k]] = kFloor;
      candidates[k] = candidates[--count];
      dropped = true;
    }
  }
  return count;
}

// One scan for frozen boxes: cornered boxes are walled at once (so a later
// box of the same scan sees them as wall); boxes blocked by walls and other
// boxes become candidates and are walled when their whole group holds.
// settled is the pass's second copy of the grid. Returns the boxes walled.
size_t WallFrozenBoxes(GeometryWorkspace* workspace, uint8_t* grid, uint8_t* settled,
                       size_t width, size_t height) {
  if (workspace->indices.size() < width * height) workspace->indices.resize(width * height);
  size_t* candidates = workspace->indices.data();
  size_t candidateCount = 0;
  size_t walled = 0;
  ForEachInterior(width, height, [&](size_t cell) {
    if (!HasBox(grid[cell])) return;
    const Surroundings around = Around(grid, width, cell);
    if (around.hWall && around.vWall) {
      grid[cell] = settled[cell] = kAddedWall;
      ++walled;
    } else if ((around.hWall && around.vBox) || (around.vWall && around.hBox) ||
               (around.hBox && around.vBox)) {
      candidates[candidateCount++] = cell;
      settled[cell] = kAddedWall;
    }
  });
  const size_t kept = SettleCandidates(candidates, candidateCount, settled, width);
  for (size_t k = 0; k < kept; ++k) grid[candidates[k]] = kAddedWall;
  return walled + kept;
}

void DrawCleaned(const uint8_t* grid, size_t width, size_t height, int32_t manPos,
                 size_t boxes, size_t extra, const CleaningLog& log) {
  const c_SokobanLevel* level = log.level;
  *log.text += "Cleaned level " + std::to_string(level ? level->number : 0) + " (" +
               std::to_string(level ? level->firstLine : 0) + " - " +
               std::to_string(level ? level->lastLine : 0) +
               "), number of boxes changed to walls = " + std::to_string(boxes) +
               ", extra walls " + std::to_string(extra) + "\n";
  DrawGrid(static_cast<int32_t>(width), static_cast<int32_t>(height), grid,
           manPos % static_cast<int64_t>(width), manPos / static_cast<int64_t>(width),
           log.picture == Picture::kAddedWallsMarked, log.text);
}

}  // namespace

bool FloodManArea(GeometryWorkspace* workspace, int32_t manPos, uint8_t* grid,
                  bool checkClosed) {
  const size_t width = workspace->width;
  const size_t height = workspace->height();
  const size_t cells = workspace->cellCount;
  if (cells == 0) return false;
  if (workspace->work.size() < cells) workspace->work.resize(cells);
  if (workspace->indices.size() < cells) workspace->indices.resize(cells);
  uint8_t* work = workspace->work.data();
  memcpy(work, grid, cells);
  // A man outside the interior (none at all) reaches nothing.
  const size_t start = static_cast<size_t>(ManCellOf(manPos));
  const bool hasStart = manPos != -1 && IsInterior(start, width, height);
  if (hasStart) work[start] = kVisitMark;
  for (size_t cell = 0; cell < cells; ++cell) work[cell] &= static_cast<uint8_t>(~kBox);
  if (hasStart) FloodFrom(work, width, start, workspace->indices.data());

  ForEachInterior(width, height, [&](size_t cell) {
    if (!IsVisited(work[cell]) && !IsWall(grid[cell])) grid[cell] = kAddedWall;
  });
  return checkClosed && TouchesTextEdge(work, width, height);
}

// The dead ends are found in sweeps over the interior, row by row and left
// to right: a cell that becomes a dead end ahead of the sweep is handled in
// the same sweep, one that becomes a dead end behind it (the left or upper
// neighbour of a filled cell) in another sweep. Only cells that are or
// become dead ends are visited, in that order, instead of sweeping the
// whole grid again for each of them: a corridor filled against the sweep
// direction then costs one visit per cell, not one sweep. The fills are the
// same, for the cells left out are no dead ends, and a man who could not
// leave his dead end can never leave it later (only he moves boxes).
size_t FillDeadEnds(size_t width, uint8_t* grid, size_t height, int32_t* manPos) {
  if (width < 3 || height < 3) return 0;
  std::vector<uint8_t> counts = WallNeighbourCounts(grid, width, height);
  SweepQueue thisSweep;
  SweepQueue nextSweep;
  ForEachInterior(width, height, [&](size_t cell) {
    if (counts[cell] == 3) thisSweep.push(cell);
  });
  size_t filled = 0;
  while (!thisSweep.empty()) {
    while (!thisSweep.empty()) {
      const size_t cell = thisSweep.top();
      thisSweep.pop();
      if (counts[cell] != 3 || HasTarget(grid[cell])) continue;
      if (*manPos >= 0 && static_cast<size_t>(*manPos) == cell &&
          !WalkManOut(grid, width, cell, manPos)) {
        continue;
      }
      grid[cell] = kAddedWall;
      ++filled;
      counts[cell] = 5;
      if (++counts[cell + 1] == 3) thisSweep.push(cell + 1);
      if (++counts[cell + width] == 3) thisSweep.push(cell + width);
      if (++counts[cell - 1] == 3) nextSweep.push(cell - 1);
      if (++counts[cell - width] == 3) nextSweep.push(cell - width);
    }
    std::swap(thisSweep, nextSweep);
  }
  return filled;
}

bool CleanPass(GeometryWorkspace* workspace, uint8_t* grid, size_t width, size_t height,
               int32_t* manPos, const CleaningLog& log) {
  if (width < 3 || height < 3) return false;
  size_t extra = FillDeadEnds(width, grid, height, manPos);
  size_t boxes = 0;
  size_t previous = 0;
  std::vector<uint8_t> settled(width * height);
  for (;;) {
    memcpy(settled.data(), grid, width * height);
    boxes += WallFrozenBoxes(workspace, grid, settled.data(), width, height);
    const size_t filled = FillDeadEnds(width, grid, height, manPos);
    extra += filled;
    if (boxes == previous || filled == 0) break;
    previous = boxes;
  }
  if (*manPos > 0 && boxes + extra != 0 && log.picture != Picture::kNone && log.text) {
    DrawCleaned(grid, width, height, *manPos, boxes, extra, log);
  }
  return boxes > 0;
}

CleaningResult CleanLevel(GeometryWorkspace* workspace, const c_SokobanLevel& level,
                          uint8_t* grid, int32_t* manPos, Picture cleanedPrint,
                          std::string* pictures) {
  const size_t width = CellCount(level.width, 1);
  const size_t height = CellCount(level.height, 1);
  const CleaningLog log{&level, cleanedPrint, pictures};
  CleaningResult result;
  result.notClosed = FloodManArea(workspace, *manPos, grid, true);
  CleanPass(workspace, grid, width, height, manPos, log);
  bool boxWalled = true;
  while (boxWalled) {
    if (*manPos >= 0) result.notClosed = FloodManArea(workspace, *manPos, grid, true);
    boxWalled = CleanPass(workspace, grid, width, height, manPos, log);
  }
  size_t boxes = 0;
  size_t targets = 0;
  for (size_t cell = 0; cell < width * height; ++cell) {
    if (IsWall(grid[cell])) continue;
    if (HasBox(grid[cell])) ++boxes;
    if (HasTarget(grid[cell])) ++targets;
  }
  result.boxCount = SaturatedInt32(boxes);
  result.targetCount = SaturatedInt32(targets);
  return result;
}
