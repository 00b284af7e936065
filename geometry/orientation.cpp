// The orientations of a grid (see orientation.h).
#include "geometry/orientation.h"

// Each reversal starts the walk at the far end and steps backwards. For example, transform 3 on a
// 3 x 2 grid gives first = 1*3 + 2*1 = 5, rowStep -3 and columnStep -1, so it reads f e d c b a.
OrientationWalk WalkOrientation(size_t width, size_t height, uint32_t transform) {
  OrientationWalk walk;
  const bool transposed = (transform & 4) != 0;
  walk.width = transposed ? height : width;
  walk.height = transposed ? width : height;
  // For an empty grid the steps stay 0, and OrientedCells then yields no cells.
  if (width == 0 || height == 0) return walk;
  // Steps in T for one row and one column of N, before any reversal.
  const ptrdiff_t down = transposed ? 1 : static_cast<ptrdiff_t>(width);
  const ptrdiff_t across = transposed ? static_cast<ptrdiff_t>(width) : 1;
  const ptrdiff_t lastRow = static_cast<ptrdiff_t>(walk.height) - 1;
  const ptrdiff_t lastColumn = static_cast<ptrdiff_t>(walk.width) - 1;
  walk.rowStep = (transform & 1) ? -down : down;
  walk.columnStep = (transform & 2) ? -across : across;
  walk.first = ((transform & 1) ? lastRow * down : 0) + ((transform & 2) ? lastColumn * across : 0);
  return walk;
}

void OrientGrid(const uint8_t* cells, size_t width, size_t height, uint32_t transform,
                std::vector<uint8_t>* out) {
  const OrientationWalk walk = WalkOrientation(width, height, transform);
  // The walk writes every cell of out, so whatever out held before does not matter.
  out->resize(walk.width * walk.height);
  uint8_t* to = out->data();
  for (OrientedCells from(cells, walk); !from.AtEnd();) *to++ = from.Next();
}

int64_t OrientedPosition(int64_t row, int64_t column, size_t width, size_t height,
                         uint32_t transform) {
  const int64_t w = static_cast<int64_t>(width);
  const int64_t h = static_cast<int64_t>(height);
  // Without transposition the reversals act within T's own sizes, and the index uses width w.
  if ((transform & 4) == 0) {
    const int64_t r = (transform & 1) ? h - 1 - row : row;
    const int64_t c = (transform & 2) ? w - 1 - column : column;
    return r * w + c;
  }
  // Transposed: T's column becomes N's row.
  const int64_t r = (transform & 1) ? w - 1 - column : column;
  const int64_t c = (transform & 2) ? h - 1 - row : row;
  return r * h + c;
}
