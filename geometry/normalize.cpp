// Normalize (see normalize.h): clean the private copy of the grid as the
// comparison mode asks, trim it to the playing area, and keep the one of the
// eight orientations whose packed form comes first. The trial order and the
// tie-breaks decide between orientations that pack alike, so they are fixed.
#include "geometry/normalize.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/cleaning.h"
#include "geometry/grid_printer.h"
#include "geometry/internal_walls.h"
#include "geometry/orientation.h"
#include "geometry/packing.h"
#include "geometry/workspace.h"
#include "levels/cell.h"

namespace {

// The grid cut down to the bounding rectangle of its non-wall cells, with
// the man's row and column carried along (they may fall outside it), and
// the rows and columns cut off at the top and left.
struct Trimmed {
  const uint8_t* cells = nullptr;  // in the workspace
  size_t width = 0;
  size_t height = 0;
  int64_t manRow = 0;
  int64_t manColumn = 0;
  size_t top = 0;
  size_t left = 0;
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

void DrawNormalized(const c_SokobanLevel& level, const uint8_t* grid, int32_t manPos,
                    Picture normalizedPrint, std::string* text) {
  *text += "Normalized level " + std::to_string(level.number) + " (" +
           std::to_string(level.firstLine) + " - " + std::to_string(level.lastLine) + ")\n";
  DrawGrid(level.width, level.height, grid, manPos % level.width, manPos / level.width,
           normalizedPrint == Picture::kAddedWallsMarked, text);
}

// Empty spaces only: the man's area, with every box turned into wall.
void BlankBoxes(GeometryWorkspace* workspace, uint8_t* grid, size_t width, size_t height,
                int32_t manPos) {
  FloodManArea(workspace, manPos, grid, false);
  ForEachInterior(width, height, [grid](size_t cell) {
    if (HasBox(grid[cell])) grid[cell] = kAddedWall;
  });
}

// Targets only: the targets of the man's area stay, all else becomes wall.
// Returns how many targets stayed.
size_t KeepTargetsOnly(GeometryWorkspace* workspace, uint8_t* grid, size_t width,
                       size_t height, int32_t manPos) {
  FloodManArea(workspace, manPos, grid, false);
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

bool RowHasOpenCell(const uint8_t* grid, size_t width, size_t row) {
  for (size_t column = 0; column < width; ++column) {
    if (!IsWall(grid[row * width + column])) return true;
  }
  return false;
}

bool ColumnHasOpenCell(const uint8_t* grid, size_t width, size_t firstRow,
                       size_t rows, size_t column) {
  for (size_t row = firstRow; row < firstRow + rows; ++row) {
    if (!IsWall(grid[row * width + column])) return true;
  }
  return false;
}

// Cuts the all-wall rows and columns around the playing area.
Trimmed Trim(const uint8_t* grid, size_t width, size_t height, int32_t manPos,
           std::vector<uint8_t>* cells) {
  Trimmed trimmed;
  const int64_t manCell = manPos;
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
  const size_t size = trimmed.width * trimmed.height;
  if (cells->size() < size) cells->resize(size);
  for (size_t row = 0; row < rows; ++row) {
    if (trimmed.width == 0) break;
    memcpy(cells->data() + row * trimmed.width, &grid[(top + row) * width + left],
           trimmed.width);
  }
  trimmed.cells = cells->data();
  trimmed.top = top;
  trimmed.left = left;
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

// A block from malloc, as the packing blocks are; bad_alloc as from new when
// there is no memory for it.
uint8_t* AllocateBlock(size_t bytes) {
  void* block = malloc(bytes);
  if (block == nullptr) throw std::bad_alloc();
  return static_cast<uint8_t*>(block);
}

OrientationChoice ChooseOrientation(const Trimmed& t) {
  return ::ChooseOrientation(t.cells, t.width, t.height, t.manRow, t.manColumn);
}

// The winner's form, in a block of its own size: a form lives until the end
// of the run, and the packing block is sized for the worst case.
void StoreCanonicalForm(const Trimmed& t, const OrientationChoice& best, bool manIgnored,
                        Examination* exam) {
  const bool transposed = (best.transform & 4) != 0;
  CanonicalForm& form = exam->form;
  form.normWidth = static_cast<int32_t>(transposed ? t.height : t.width);
  form.normHeight = static_cast<int32_t>(transposed ? t.width : t.height);
  const bool fits = best.manPosition >= INT32_MIN && best.manPosition <= INT32_MAX;
  form.normManPos = (manIgnored || !fits) ? -1 : static_cast<int32_t>(best.manPosition);
  // A packed form holds at most 3 bits per cell: it passes 2^31 bytes only for
  // grids far beyond what the copies made here could hold in memory.
  form.packedSize = static_cast<int32_t>(best.length);
  form.packed.reset(new uint8_t[best.length > 0 ? best.length : 1]);
  if (best.length > 0) memcpy(form.packed.get(), best.packed, best.length);
  free(best.packed);
  exam->placement.normTransform = best.transform;
  exam->placement.trimTop = static_cast<int32_t>(t.top);
  exam->placement.trimLeft = static_cast<int32_t>(t.left);
}

}  // namespace

void Normalize(const c_SokobanLevel& level, uint8_t* grid, int32_t manPos, bool manIgnored,
               const GeometryOptions& options, GeometryWorkspace* workspace,
               Examination* exam) {
  workspace->SetUp(level.width, level.height);
  const size_t width = workspace->width;
  const size_t height = workspace->height();
  bool picture = !manIgnored && options.normalizedPrint != Picture::kNone;
  switch (options.compareMode) {
    case CompareMode::kEmptySpaces:
      BlankBoxes(workspace, grid, width, height, manPos);
      break;
    case CompareMode::kTargetsOnly:
      exam->targetCount =
          SaturatedInt32(KeepTargetsOnly(workspace, grid, width, height, manPos));
      picture = false;
      break;
    case CompareMode::kDefault:
    case CompareMode::kInternalWallsOff: {
      const int32_t manBefore = manPos;
      const CleaningResult cleaned = CleanLevel(workspace, level, grid, &manPos, manIgnored,
                                                options.cleanedPrint, &exam->pictures);
      exam->notClosed = cleaned.notClosed;
      exam->boxCount = cleaned.boxCount;
      exam->targetCount = cleaned.targetCount;
      exam->manMoved = manPos != manBefore;
      if (options.compareMode == CompareMode::kInternalWallsOff) {
        RemoveInternalWalls(workspace, grid, width, height);
      }
      break;
    }
  }
  if (picture) DrawNormalized(level, grid, manPos, options.normalizedPrint, &exam->pictures);
  if (options.keepComparedGrid) exam->comparedGrid.assign(grid, grid + width * height);

  const Trimmed trimmed = Trim(grid, width, height, manPos, &workspace->trimmed);
  StoreCanonicalForm(trimmed, ChooseOrientation(trimmed), manIgnored, exam);
}

OrientationChoice ChooseOrientation(const uint8_t* cells, size_t width, size_t height,
                                    int64_t manRow, int64_t manColumn) {
  size_t lengths[8];
  PackedLengths(cells, width, height, lengths);
  const size_t shortest = *std::min_element(lengths, lengths + 8);
  const size_t blockSize = PackBlockSize(width * height);
  uint8_t* first = AllocateBlock(blockSize);
  uint8_t* spare = static_cast<uint8_t*>(malloc(blockSize));
  if (spare == nullptr) {
    free(first);
    throw std::bad_alloc();
  }
  std::optional<Candidate> best;
  for (uint32_t transform : kTrialOrder) {
    if (lengths[transform] != shortest) continue;
    if (!best) {
      best = PackOrientation(cells, width, height, manRow, manColumn, transform, shortest, first);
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
