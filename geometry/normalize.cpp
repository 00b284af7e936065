// Normalize (see normalize.h): clean a private copy of the grid as the
// comparison mode asks, trim it to the playing area, and keep the one of the
// eight orientations whose packed form comes first. The trial order and the
// tie-breaks decide between orientations that pack alike, so they are fixed.
#include "geometry/normalize.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/cleaning.h"
#include "geometry/grid_printer.h"
#include "geometry/internal_walls.h"
#include "geometry/orientation.h"
#include "geometry/packing.h"
#include "geometry/scratch.h"
#include "levels/cell.h"

namespace {

// The grid cut down to the bounding rectangle of its non-wall cells, with
// the man's row and column carried along (they may fall outside it).
struct Trimmed {
  std::vector<uint8_t> cells;
  size_t width = 0;
  size_t height = 0;
  int64_t manRow = 0;
  int64_t manColumn = 0;
};

// Trial order of the orientations: an exact tie keeps the earlier one.
constexpr uint32_t kTrialOrder[8] = {0, 7, 6, 4, 5, 1, 3, 2};

// Bytes packed ahead at a time while two forms are compared.
constexpr size_t kCompareStep = 2;

// One orientation in the running: its length, the man's index in it, and
// its packed form as far as a comparison has needed it.
struct Candidate {
  uint32_t transform;
  size_t length;
  int64_t manPosition;
  OrientedPacker packer;
};

size_t CountFreeBoxes(const std::vector<uint8_t>& grid) {
  size_t count = 0;
  for (uint8_t cell : grid) {
    if (!IsWall(cell) && HasBox(cell) && !HasTarget(cell)) ++count;
  }
  return count;
}

void PrintNormalized(const c_SokobanLevel* level, const uint8_t* grid, int32_t manPos,
                     char normalizedPrint) {
  printf("Normalized level %d (%d - %d)\n", level->number, level->firstLine, level->lastLine);
  PrintGrid(level->width, level->height, grid, manPos % level->width, manPos / level->width,
            normalizedPrint == 'N');
}

// Empty spaces only: the man's area, with every box turned into wall.
void BlankBoxes(uint8_t* grid, size_t width, size_t height, int32_t manPos) {
  FloodManArea(manPos, grid, false);
  ForEachInterior(width, height, [grid](size_t cell) {
    if (HasBox(grid[cell])) grid[cell] = kAddedWall;
  });
}

// Targets only: the targets of the man's area stay, all else becomes wall.
// Returns how many targets stayed.
size_t KeepTargetsOnly(uint8_t* grid, size_t width, size_t height, int32_t manPos) {
  FloodManArea(manPos, grid, false);
  size_t targets = 0;
  ForEachInterior(width, height, [grid, &targets](size_t cell) {
    if (HasTarget(grid[cell])) {
      grid[cell] = kTarget;
      ++targets;
    } else {
      grid[cell] = kAddedWall;
    }
  });
  return targets;
}

bool RowHasOpenCell(const std::vector<uint8_t>& grid, size_t width, size_t row) {
  for (size_t column = 0; column < width; ++column) {
    if (!IsWall(grid[row * width + column])) return true;
  }
  return false;
}

bool ColumnHasOpenCell(const std::vector<uint8_t>& grid, size_t width, size_t firstRow,
                       size_t rows, size_t column) {
  for (size_t row = firstRow; row < firstRow + rows; ++row) {
    if (!IsWall(grid[row * width + column])) return true;
  }
  return false;
}

// Cuts the all-wall rows and columns around the playing area; records the
// rows and columns cut at the top and left in the level.
Trimmed Trim(const std::vector<uint8_t>& grid, size_t width, size_t height, int32_t manPos,
             c_SokobanLevel* level) {
  Trimmed trimmed;
  const int64_t manCell = ManCellOf(manPos);
  trimmed.manRow = manCell / static_cast<int64_t>(width);
  trimmed.manColumn = manCell % static_cast<int64_t>(width);
  size_t bottom = height;  // one past the last row kept
  while (bottom > 0 && !RowHasOpenCell(grid, width, bottom - 1)) --bottom;
  size_t top = 0;
  while (top < bottom && !RowHasOpenCell(grid, width, top)) ++top;
  const size_t rows = bottom - top;
  size_t right = width;  // one past the last column kept
  while (right > 0 && (rows == 0 || !ColumnHasOpenCell(grid, width, top, rows, right - 1))) {
    --right;
  }
  size_t left = 0;
  while (left < right && !ColumnHasOpenCell(grid, width, top, rows, left)) ++left;

  trimmed.height = rows;
  trimmed.width = right - left;
  trimmed.manRow -= static_cast<int64_t>(top);
  trimmed.manColumn -= static_cast<int64_t>(left);
  trimmed.cells.resize(trimmed.width * trimmed.height);
  for (size_t row = 0; row < rows; ++row) {
    if (trimmed.width == 0) break;
    memcpy(&trimmed.cells[row * trimmed.width], &grid[(top + row) * width + left],
           trimmed.width);
  }
  level->trimTop = static_cast<int32_t>(top);
  level->trimLeft = static_cast<int32_t>(left);
  return trimmed;
}

// Shorter form first, then the bytes as unsigned values, then (equal forms)
// the smaller man position; an exact tie keeps the earlier trial. Both
// forms are packed only as far as their first differing byte.
bool Beats(Candidate* candidate, Candidate* best) {
  if (candidate->length != best->length) return candidate->length < best->length;
  size_t compared = 0;
  while (compared < candidate->length) {
    const size_t want = compared + kCompareStep;
    const size_t ready =
        std::min(candidate->packer.PackUntil(want), best->packer.PackUntil(want));
    if (ready <= compared) break;  // both complete
    const int order = memcmp(candidate->packer.out() + compared, best->packer.out() + compared,
                             ready - compared);
    if (order != 0) return order < 0;
    compared = ready;
  }
  return candidate->manPosition < best->manPosition;
}

// Orientation transform of the grid, to be packed into block.
Candidate PackOrientation(const uint8_t* cells, size_t width, size_t height, int64_t manRow,
                          int64_t manColumn, uint32_t transform, size_t length,
                          uint8_t* block) {
  return Candidate{transform, length,
                   OrientedPosition(manRow, manColumn, width, height, transform),
                   OrientedPacker(cells, WalkOrientation(width, height, transform), block)};
}

OrientationChoice ChooseOrientation(const Trimmed& t) {
  return ::ChooseOrientation(t.cells.data(), t.width, t.height, t.manRow, t.manColumn);
}

void StoreCanonicalForm(c_SokobanLevel* level, const Trimmed& t, const OrientationChoice& best) {
  const bool transposed = (best.transform & 4) != 0;
  level->normWidth = static_cast<int32_t>(transposed ? t.height : t.width);
  level->normHeight = static_cast<int32_t>(transposed ? t.width : t.height);
  level->normTransform = best.transform;
  const bool fits = best.manPosition >= INT32_MIN && best.manPosition <= INT32_MAX;
  level->normManPos = (level->manPos < 0 || !fits) ? -1 : static_cast<int32_t>(best.manPosition);
  free(level->packed);
  level->packed = best.packed;
  // A packed form holds at most 3 bits per cell: it passes 2^31 bytes only for
  // grids far beyond what the copies made here could hold in memory.
  level->packedSize = static_cast<int32_t>(best.length);
}

}  // namespace

bool Normalize(c_SokobanLevel* level, const GeometryOptions& options) {
  const size_t cells = CellCount(level->width, level->height);
  const size_t width = cells == 0 ? 0 : static_cast<size_t>(level->width);
  const size_t height = cells == 0 ? 0 : static_cast<size_t>(level->height);
  SetUpScratch(level, level->width, level->height, nullptr);
  std::vector<uint8_t> grid(level->grid, level->grid + (level->grid ? cells : 0));
  grid.resize(cells, kFrame);
  level->freeBoxCount = SaturatedInt32(CountFreeBoxes(grid));

  int32_t manPos = level->manPos;
  bool manMoved = false;
  bool picture = manPos >= 0 && options.normalizedPrint != 0;
  if (options.compareMode == 'E') {
    BlankBoxes(grid.data(), width, height, manPos);
  } else if (options.compareMode == 'T') {
    level->targetCount = SaturatedInt32(KeepTargetsOnly(grid.data(), width, height, manPos));
    picture = false;
  } else {
    CleanLevel(level, grid.data(), &manPos, options.cleanedPrint);
    manMoved = manPos != level->manPos;
    if (options.compareMode == 'i') RemoveInternalWalls(grid.data(), width, height);
  }
  if (picture) PrintNormalized(level, grid.data(), manPos, options.normalizedPrint);

  const Trimmed trimmed = Trim(grid, width, height, manPos, level);
  StoreCanonicalForm(level, trimmed, ChooseOrientation(trimmed));
  ReleaseWorkCopy();
  return manMoved;
}

OrientationChoice ChooseOrientation(const uint8_t* cells, size_t width, size_t height,
                                    int64_t manRow, int64_t manColumn) {
  size_t lengths[8];
  PackedLengths(cells, width, height, lengths);
  const size_t shortest = *std::min_element(lengths, lengths + 8);
  const size_t blockSize = PackBlockSize(width * height);
  uint8_t* spare = static_cast<uint8_t*>(malloc(blockSize));
  std::optional<Candidate> best;
  for (uint32_t transform : kTrialOrder) {
    if (lengths[transform] != shortest) continue;
    if (!best) {
      best = PackOrientation(cells, width, height, manRow, manColumn, transform, shortest,
                             static_cast<uint8_t*>(malloc(blockSize)));
      continue;
    }
    Candidate candidate =
        PackOrientation(cells, width, height, manRow, manColumn, transform, shortest, spare);
    if (Beats(&candidate, &*best)) std::swap(candidate, *best);
    spare = candidate.packer.out();  // the loser's block serves the next one
  }
  free(spare);
  OrientationChoice choice;
  choice.length = best->packer.PackAll();
  choice.packed = best->packer.out();
  choice.manPosition = best->manPosition;
  choice.transform = best->transform;
  return choice;
}
