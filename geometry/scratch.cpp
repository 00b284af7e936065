// The process-wide geometry scratch area (see scratch.h).
#include "geometry/scratch.h"

#include <cstring>

// A function-local static, built on the first call and the same object for every later call in the
// process.
GeometryScratch& Scratch() {
  static GeometryScratch scratch;
  return scratch;
}

size_t CellCount(int32_t width, int32_t height) {
  // Zero as well as negative dimensions give 0 cells; both factors are widened before multiplying,
  // so a product such as 70000 x 70000 does not overflow 32 bits.
  if (width <= 0 || height <= 0) return 0;
  return static_cast<size_t>(width) * static_cast<size_t>(height);
}

int32_t SaturatedInt32(size_t count) {
  return count > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(count);
}

void SetUpScratch(const c_SokobanLevel* level, int32_t width, int32_t height,
                  const uint8_t* grid) {
  GeometryScratch& scratch = Scratch();
  scratch.level = level;
  scratch.cellCount = CellCount(width, height);
  // Width stays 0 when there are no cells, so height() gives 0 instead of dividing by zero.
  scratch.width = scratch.cellCount == 0 ? 0 : static_cast<size_t>(width);
  scratch.work.assign(scratch.cellCount, 0);
  // With a null grid the work copy stays all zeros from the assign above.
  if (grid && scratch.cellCount > 0) memcpy(scratch.work.data(), grid, scratch.cellCount);
  scratch.indices.resize(scratch.cellCount);
}

void ReleaseWorkCopy() {
  // Swapping with an empty vector frees the capacity, which clear() would keep.
  std::vector<uint8_t>().swap(Scratch().work);
}
