// The geometry's working storage (see workspace.h).
#include "geometry/workspace.h"

size_t CellCount(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return 0;
  // Both dimensions are widened before multiplying, so the product is taken in size_t rather than
  // in 32-bit int arithmetic.
  return static_cast<size_t>(width) * static_cast<size_t>(height);
}

int32_t SaturatedInt32(size_t count) {
  return count > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(count);
}

void GeometryWorkspace::SetUp(int32_t gridWidth, int32_t gridHeight) {
  cellCount = CellCount(gridWidth, gridHeight);
  width = cellCount == 0 ? 0 : static_cast<size_t>(gridWidth);
  // The buffers only grow, so a smaller level reuses a larger level's memory and their sizes may
  // exceed cellCount.
  if (work.size() < cellCount) work.resize(cellCount);
  if (indices.size() < cellCount) indices.resize(cellCount);
}
