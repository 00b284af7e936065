// Flood of the man's area, dead-end filling, frozen boxes and the cleaning
// loop (see cleaning.h). Sweeps go row by row, left to right, and read the
// grid as already changed by the cells before: the results depend on that
// order, so it is kept exactly.
#include "geometry/cleaning.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "geometry/flood.h"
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

// Floods from start through the cells of work that are no wall (boxes do
// not stop it), marking every cell entered with the visit mark. The frame
// is wall, so an interior start keeps the flood inside the grid.
void FloodFrom(uint8_t* work, size_t width, size_t start, size_t* queue) {
  queue[0] = start;
  FloodCells(width, queue, 1, [work](size_t next, int64_t) {
    if (IsWall(work[next])) return FloodStep::kPass;
    work[next] = kVisitMark;
    return FloodStep::kEnter;
  });
}

// Walls up in grid every interior cell left with wall code 0 in work (its
// flooded copy); returns false when there was none. The rows of the
// interior are done as one straight run of cells, frame columns included;
// a frame cell so walled gets its value back (it was not flooded, so work
// still holds it), and may make the answer true for nothing walled.
bool WallUpUnreached(uint8_t* grid, const uint8_t* work, size_t width, size_t height) {
  const size_t begin = width + 1;
  const size_t end = (height - 1) * width - 1;
  uint8_t any = 0;
  for (size_t cell = begin; cell < end; ++cell) {
    const bool unreached = (work[cell] & kWallMask) == 0;
    grid[cell] = unreached ? kAddedWall : grid[cell];
    any |= static_cast<uint8_t>(unreached);
  }
  for (size_t row = 1; row + 2 < height; ++row) {
    for (size_t frame : {row * width + width - 1, row * width + width}) {
      if ((work[frame] & kWallMask) == 0) grid[frame] = work[frame];
    }
  }
  return any != 0;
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

// What a flood of the man's area did: whether he reaches the edge of the
// level text (when asked), and whether it may have walled up cells (false:
// it surely walled none).
struct FloodOutcome {
  bool notClosed = false;
  bool walled = false;
};

FloodOutcome FloodAndWallUp(GeometryWorkspace* workspace, int32_t manPos, uint8_t* grid,
                            bool checkClosed) {
  FloodOutcome outcome;
  const size_t width = workspace->width;
  const size_t height = workspace->height();
  const size_t cells = workspace->cellCount;
  if (cells == 0) return outcome;
  if (workspace->work.size() < cells) workspace->work.resize(cells);
  if (workspace->indices.size() < cells) workspace->indices.resize(cells);
  uint8_t* work = workspace->work.data();
  memcpy(work, grid, cells);
  // A man outside the interior (none at all) reaches nothing. The flood
  // passes boxes: it enters every cell whose wall code is 0, and marks it
  // with the visit mark, itself a wall code.
  const size_t start = static_cast<size_t>(manPos);
  if (manPos != -1 && IsInterior(start, width, height)) {
    work[start] = kVisitMark;
    FloodFrom(work, width, start, workspace->indices.data());
  }
  // Left with wall code 0 in the work copy: neither wall nor reached.
  outcome.walled = width >= 3 && height >= 3 && WallUpUnreached(grid, work, width, height);
  outcome.notClosed = checkClosed && TouchesTextEdge(work, width, height);
  return outcome;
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

// A cell's wall code as 0 or 1.
inline uint8_t WallBit(uint8_t cell) { return (cell & kWallMask) != 0 ? 1 : 0; }

// Number of wall neighbours of every cell into counts (interior walls only;
// the frame adds nothing). Walls themselves get 5 or more, and so do the
// frame's cells, so neither ever counts as a dead end. The rows of the
// interior are summed as one straight run of cells, frame columns included
// (a loop the compiler turns into vector code); the frame's share is taken
// off afterwards.
void CountWallNeighbours(const uint8_t* grid, size_t width, size_t height, uint8_t* counts) {
  constexpr uint8_t kNoDeadEnd = 5;
  const size_t end = (height - 1) * width;
  for (size_t cell = width; cell < end; ++cell) {
    counts[cell] = static_cast<uint8_t>(WallBit(grid[cell - 1]) + WallBit(grid[cell + 1]) +
                                        WallBit(grid[cell - width]) +
                                        WallBit(grid[cell + width]) +
                                        kNoDeadEnd * WallBit(grid[cell]));
  }
  memset(counts, kNoDeadEnd, width);
  memset(counts + end, kNoDeadEnd, width);
  for (size_t row = 1; row + 1 < height; ++row) {
    const uint8_t* g = grid + row * width;
    uint8_t* n = counts + row * width;
    n[1] = static_cast<uint8_t>(n[1] - WallBit(g[0]));
    n[width - 2] = static_cast<uint8_t>(n[width - 2] - WallBit(g[width - 1]));
    n[0] = n[width - 1] = kNoDeadEnd;
  }
  for (size_t column = 1; column + 1 < width; ++column) {
    uint8_t& first = counts[width + column];
    first = static_cast<uint8_t>(first - WallBit(grid[column]));
    uint8_t& last = counts[end - width + column];
    last = static_cast<uint8_t>(last - WallBit(grid[end + column]));
  }
}

// Pushes every cell whose count is 3 onto heap, eight counts at a time
// (a word with no byte equal to 3 is passed over whole).
void PushDeadEnds(const uint8_t* counts, size_t begin, size_t end, std::vector<size_t>* heap) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  size_t cell = begin;
  for (; cell + 8 <= end; cell += 8) {
    uint64_t word;
    memcpy(&word, counts + cell, 8);
    const uint64_t x = word ^ (3 * kOnes);
    if (((x - kOnes) & ~x & (0x80 * kOnes)) == 0) continue;
    for (size_t k = cell; k < cell + 8; ++k) {
      if (counts[k] == 3) heap->push_back(k);
    }
  }
  for (; cell < end; ++cell) {
    if (counts[cell] == 3) heap->push_back(cell);
  }
  // Pushed in increasing order: already a heap with the smallest on top.
}

// The cells waiting for a sweep are min-heaps of cell indices: smallest
// index (first in sweep order) on top.
void PushCell(std::vector<size_t>* heap, size_t cell) {
  heap->push_back(cell);
  std::push_heap(heap->begin(), heap->end(), std::greater<size_t>());
}

size_t PopCell(std::vector<size_t>* heap) {
  std::pop_heap(heap->begin(), heap->end(), std::greater<size_t>());
  const size_t cell = heap->back();
  heap->pop_back();
  return cell;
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

// Calls visit(cell) for every interior cell that holds a box when the scan
// reaches it, row by row and left to right; eight cells without a box are
// passed over at a time. visit may turn boxes into wall.
template <typename Visit>
void ForEachBoxCell(const uint8_t* grid, size_t width, size_t height, Visit visit) {
  constexpr uint64_t kBoxBits = 0x0101010101010101u * kBox;
  for (size_t row = 1; row + 1 < height; ++row) {
    size_t cell = row * width + 1;
    const size_t end = row * width + width - 1;
    for (; cell + 8 <= end; cell += 8) {
      uint64_t word;
      memcpy(&word, grid + cell, 8);
      if ((word & kBoxBits) == 0) continue;
      for (size_t k = cell; k < cell + 8; ++k) {
        if (HasBox(grid[k])) visit(k);
      }
    }
    for (; cell < end; ++cell) {
      if (HasBox(grid[cell])) visit(cell);
    }
  }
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
  ForEachBoxCell(grid, width, height, [&](size_t cell) {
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
  return FloodAndWallUp(workspace, manPos, grid, checkClosed).notClosed;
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
size_t FillDeadEnds(GeometryWorkspace* workspace, size_t width, uint8_t* grid, size_t height,
                    int32_t* manPos) {
  if (width < 3 || height < 3) return 0;
  if (workspace->counts.size() < width * height) workspace->counts.resize(width * height);
  uint8_t* counts = workspace->counts.data();
  CountWallNeighbours(grid, width, height, counts);
  std::vector<size_t>* thisSweep = &workspace->sweep;
  std::vector<size_t>* nextSweep = &workspace->nextSweep;
  thisSweep->clear();
  nextSweep->clear();
  PushDeadEnds(counts, width, (height - 1) * width, thisSweep);
  size_t filled = 0;
  while (!thisSweep->empty()) {
    while (!thisSweep->empty()) {
      const size_t cell = PopCell(thisSweep);
      if (counts[cell] != 3 || HasTarget(grid[cell])) continue;
      if (manPos != nullptr && *manPos >= 0 && static_cast<size_t>(*manPos) == cell &&
          !WalkManOut(grid, width, cell, manPos)) {
        continue;
      }
      grid[cell] = kAddedWall;
      ++filled;
      counts[cell] = 5;
      if (++counts[cell + 1] == 3) PushCell(thisSweep, cell + 1);
      if (++counts[cell + width] == 3) PushCell(thisSweep, cell + width);
      if (++counts[cell - 1] == 3) PushCell(nextSweep, cell - 1);
      if (++counts[cell - width] == 3) PushCell(nextSweep, cell - width);
    }
    std::swap(thisSweep, nextSweep);
  }
  return filled;
}

namespace {

// The cleaning pass. deadEndsFilled: the grid is as the last filling of
// dead ends left it. The filling is skipped on a grid in that state, for
// it would fill nothing: the dead ends it left are targets or hold a man
// who cannot leave them, and only added walls make new ones. So it is
// also skipped after a scan for frozen boxes that walled none. manPos null:
// the man is ignored.
bool RunCleanPass(GeometryWorkspace* workspace, uint8_t* grid, size_t width, size_t height,
                  int32_t* manPos, const CleaningLog& log, bool deadEndsFilled) {
  if (width < 3 || height < 3) return false;
  size_t extra = deadEndsFilled ? 0 : FillDeadEnds(workspace, width, grid, height, manPos);
  size_t boxes = 0;
  size_t previous = 0;
  if (workspace->settled.size() < width * height) workspace->settled.resize(width * height);
  uint8_t* settled = workspace->settled.data();
  for (;;) {
    memcpy(settled, grid, width * height);
    const size_t walled = WallFrozenBoxes(workspace, grid, settled, width, height);
    boxes += walled;
    const size_t filled = walled == 0 ? 0 : FillDeadEnds(workspace, width, grid, height, manPos);
    extra += filled;
    if (boxes == previous || filled == 0) break;
    previous = boxes;
  }
  if (manPos != nullptr && *manPos > 0 && boxes + extra != 0 &&
      log.picture != Picture::kNone && log.text) {
    DrawCleaned(grid, width, height, *manPos, boxes, extra, log);
  }
  return boxes > 0;
}

}  // namespace

CleaningResult CleanLevel(GeometryWorkspace* workspace, const c_SokobanLevel& level,
                          uint8_t* grid, int32_t* manPos, bool manIgnored,
                          Picture cleanedPrint, std::string* pictures) {
  const size_t width = CellCount(level.width, 1);
  const size_t height = CellCount(level.height, 1);
  const CleaningLog log{&level, cleanedPrint, pictures};
  CleaningResult result;
  // With a man who is not ignored the flood below, done at least once,
  // gives the answer; asking this one too would be work thrown away.
  int32_t* walkingMan = manIgnored ? nullptr : manPos;
  const bool manStands = !manIgnored && *manPos >= 0;
  result.notClosed = FloodManArea(workspace, *manPos, grid, !manStands);
  RunCleanPass(workspace, grid, width, height, walkingMan, log, false);
  // A pass leaves the grid as its last filling of dead ends did.
  bool boxWalled = true;
  while (boxWalled) {
    bool unchanged = true;
    if (manStands) {
      const FloodOutcome flood = FloodAndWallUp(workspace, *manPos, grid, true);
      result.notClosed = flood.notClosed;
      unchanged = !flood.walled;
    }
    boxWalled = RunCleanPass(workspace, grid, width, height, walkingMan, log, unchanged);
  }
  size_t boxes = 0;
  size_t targets = 0;
  const size_t cells = width * height;
  for (size_t cell = 0; cell < cells; ++cell) {
    const uint8_t value = grid[cell];
    const uint32_t open = (value & kWallMask) == 0 ? 1 : 0;
    boxes += open & (value >> 5);    // the box bit
    targets += open & (value >> 6);  // the target bit
  }
  result.boxCount = SaturatedInt32(boxes);
  result.targetCount = SaturatedInt32(targets);
  return result;
}
