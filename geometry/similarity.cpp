// The similarity of two canonical grids (see similarity.h).
#include "geometry/similarity.h"

#include <algorithm>

#include "geometry/flood.h"
#include "geometry/orientation.h"
#include "levels/cell.h"

namespace {

// The man's area of a width x height grid without a frame: flooded on a
// copy with a wall frame of its own, given back as sorted indices of the
// grid.
std::vector<uint32_t> FloodManArea(const std::vector<uint8_t>& cells, size_t width,
                                   size_t height, size_t man) {
  // The copy is two cells wider and taller, its border all walls, so the flood stops at the edge
  // even when the grid has no frame of its own; a 3 x 2 grid becomes a 5 x 4 copy.
  const size_t framedWidth = width + 2;
  std::vector<uint8_t> framed(framedWidth * (height + 2), kTextWall);
  for (size_t row = 0; row < height; ++row) {
    std::copy_n(cells.begin() + row * width, width, framed.begin() + (row + 1) * framedWidth + 1);
  }
  std::vector<size_t> queue(framed.size());
  // The man's row and column each shift by one into the copy: width 5 and man 7 give row 1, column
  // 2, so index 2 x 7 + 3 = 17.
  const size_t start = (man / width + 1) * framedWidth + man % width + 1;
  // The start is marked before the flood so that it is not entered a second time.
  framed[start] = kVisitMark;
  queue[0] = start;
  FloodCells(framedWidth, queue.data(), 1, [&framed](size_t next, int64_t) {
    if (!IsFree(framed[next])) return FloodStep::kPass;
    framed[next] = kVisitMark;
    return FloodStep::kEnter;
  });
  std::vector<uint32_t> area;
  // Reading the copy back row by row yields the indices in ascending order, which the binary
  // search in InArea relies on.
  for (size_t row = 0; row < height; ++row) {
    for (size_t column = 0; column < width; ++column) {
      if (framed[(row + 1) * framedWidth + column + 1] == kVisitMark) {
        area.push_back(static_cast<uint32_t>(row * width + column));
      }
    }
  }
  return area;
}

// The kind of a cell as compared: wall, box, target.
inline uint8_t Kind(uint8_t cell) {
  // Every wall code becomes one kind, and all bits but box and target are dropped, so other flags
  // never count as a difference.
  return IsWall(cell) ? kTextWall : static_cast<uint8_t>(cell & (kBox | kTarget));
}

bool SizesAgree(const SimilarBoard& a, const SimilarBoard& b, uint32_t orientation) {
  // Orientations with the 4 bit set swap the axes: a 5 x 4 board meets a 4 x 5 board only in
  // orientations 4 to 7.
  const bool transposed = (orientation & 4) != 0;
  return (transposed ? b.height : b.width) == a.width &&
         (transposed ? b.width : b.height) == a.height;
}

// Differing cells of a and b turned by orientation, counting stopped once
// past limit.
int32_t CountDiffering(const SimilarBoard& a, const SimilarBoard& b, uint32_t orientation,
                       int32_t limit) {
  const OrientationWalk walk = WalkOrientation(static_cast<size_t>(b.width),
                                               static_cast<size_t>(b.height), orientation);
  int32_t count = 0;
  const uint8_t* own = a.cells.data();
  const uint8_t* other = b.cells.data();
  for (size_t row = 0; row < walk.height; ++row) {
    // The index in b of the cell that lands on row, column 0 of a; each step right adds
    // columnStep.
    ptrdiff_t at = walk.first + static_cast<ptrdiff_t>(row) * walk.rowStep;
    const uint8_t* ownRow = own + row * walk.width;
    for (size_t column = 0; column < walk.width; ++column, at += walk.columnStep) {
      count += Kind(ownRow[column]) != Kind(other[at]) ? 1 : 0;
    }
    // The limit is checked once per row, so the returned count may exceed it by up to a row's
    // differences; callers only test it against the limit.
    if (count > limit) return count;
  }
  return count;
}

bool InArea(const std::vector<uint32_t>& area, int64_t cell) {
  return cell >= 0 && std::binary_search(area.begin(), area.end(), static_cast<uint32_t>(cell));
}

// Whether each man stands in the other's area, b turned by orientation and
// laid on a.
bool MenShareArea(const SimilarBoard& a, const SimilarBoard& b, uint32_t orientation) {
  // With either man absent this is true only when both are absent; one man against none costs the
  // extra cell.
  if (a.man < 0 || b.man < 0) return a.man == b.man;
  const size_t width = static_cast<size_t>(b.width);
  // b's man is carried onto a's grid, while a's man is carried onto b's grid through the same walk
  // that CountDiffering uses.
  const int64_t bManOnA = OrientedPosition(b.man / b.width, b.man % b.width, width,
                                           static_cast<size_t>(b.height), orientation);
  const OrientationWalk walk = WalkOrientation(width, static_cast<size_t>(b.height), orientation);
  const int64_t aManOnB = walk.first + static_cast<int64_t>(a.man / a.width) * walk.rowStep +
                          static_cast<int64_t>(a.man % a.width) * walk.columnStep;
  return InArea(a.ManArea(), bManOnA) && InArea(b.ManArea(), aManOnB);
}

}  // namespace

const std::vector<uint32_t>& SimilarBoard::ManArea() const {
  // Found once and cached; a man outside the cells leaves the area empty.
  if (!areaFound_) {
    manArea_.clear();
    if (man >= 0 && static_cast<size_t>(man) < cells.size()) {
      manArea_ = FloodManArea(cells, static_cast<size_t>(width), static_cast<size_t>(height),
                              static_cast<size_t>(man));
    }
    areaFound_ = true;
  }
  return manArea_;
}

bool MakeSimilarBoard(const CanonicalFormView& form, bool countMan, SimilarBoard* board) {
  board->width = form.normWidth;
  board->height = form.normHeight;
  board->man = countMan ? form.normManPos : -1;
  // The board may be reused, so the cached area from its last grid is dropped.
  board->manArea_.clear();
  board->areaFound_ = false;
  return UnpackCanonicalGrid(form, &board->cells);
}

int32_t DifferenceLimit(int32_t cellCount, int32_t percent) {
  // 64-bit product, rounded down: 99 cells at 85 give 99 x 15 / 100 = 14.
  return static_cast<int32_t>(static_cast<int64_t>(cellCount) * (100 - percent) / 100);
}

int32_t SimilarityPercent(int32_t cellCount, int32_t differences) {
  if (cellCount <= 0) return 0;
  // 35 cells with 6 differences give 2900 / 35 = 82.
  return static_cast<int32_t>(100 * static_cast<int64_t>(cellCount - differences) / cellCount);
}

Similarity CompareBoards(const SimilarBoard& a, const SimilarBoard& b, int32_t limit) {
  Similarity best;
  const bool menCount = a.man >= 0 || b.man >= 0;
  for (uint32_t orientation = 0; orientation < 8; ++orientation) {
    if (!SizesAgree(a, b, orientation)) continue;
    // After a hit the bound drops to one below it, so a later orientation replaces it only with
    // strictly fewer differences; among equals the first is kept.
    const int32_t bound = best.differences >= 0 ? best.differences - 1 : limit;
    int32_t count = CountDiffering(a, b, orientation, bound);
    if (count > bound) continue;
    // The man's cell is added after the cell count, so the bound is tested again.
    if (menCount && !MenShareArea(a, b, orientation)) ++count;
    if (count > bound) continue;
    best.differences = count;
    best.orientation = orientation;
  }
  return best;
}

std::vector<int32_t> DifferingCells(const SimilarBoard& a, const SimilarBoard& b,
                                    uint32_t orientation) {
  // The man is not compared here, only walls, boxes and targets.
  std::vector<int32_t> cells;
  if (!SizesAgree(a, b, orientation)) return cells;
  const OrientationWalk walk = WalkOrientation(static_cast<size_t>(b.width),
                                               static_cast<size_t>(b.height), orientation);
  for (size_t row = 0; row < walk.height; ++row) {
    for (size_t column = 0; column < walk.width; ++column) {
      const ptrdiff_t at = walk.first + static_cast<ptrdiff_t>(row) * walk.rowStep +
                           static_cast<ptrdiff_t>(column) * walk.columnStep;
      const size_t own = row * walk.width + column;
      if (Kind(a.cells[own]) != Kind(b.cells[at])) cells.push_back(static_cast<int32_t>(own));
    }
  }
  return cells;
}
