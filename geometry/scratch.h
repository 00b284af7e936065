// The one process-wide scratch area of the geometry: the grid width and cell
// count of the level being worked on, a work copy of its grid, and an array
// of cell indices that serves as flood queue and as candidate list. Setting
// it up for every level (instead of allocating per operation) keeps the
// floods free of allocations; one level is worked on at a time.
#ifndef SOKOTWIN_GEOMETRY_SCRATCH_H_
#define SOKOTWIN_GEOMETRY_SCRATCH_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "levels/level.h"

struct GeometryScratch {
  const c_SokobanLevel* level = nullptr;  // for the "Cleaned level" message only
  size_t width = 0;
  size_t cellCount = 0;
  std::vector<uint8_t> work;    // cellCount bytes while a level is worked on
  std::vector<size_t> indices;  // cellCount entries, reused between levels

  size_t height() const { return width == 0 ? 0 : cellCount / width; }
};

// The program's scratch area.
GeometryScratch& Scratch();

// Sets the scratch area up for a grid of width x height cells: the sizes,
// the level for messages (may be null), a work copy of grid (left zeroed
// when grid is null) and the index array sized to the cell count.
void SetUpScratch(const c_SokobanLevel* level, int32_t width, int32_t height,
                  const uint8_t* grid);

// Releases the work copy; the index array stays for the next level.
void ReleaseWorkCopy();

// Calls visit(cell) for every interior cell (the frame left out) of a
// width x height grid, row by row and left to right.
template <typename Visit>
void ForEachInterior(size_t width, size_t height, Visit visit) {
  for (size_t row = 1; row + 1 < height; ++row) {
    for (size_t cell = row * width + 1; cell < row * width + width - 1; ++cell) visit(cell);
  }
}

// width x height as a cell count; 0 for a negative dimension.
size_t CellCount(int32_t width, int32_t height);

// A count stored into a 32-bit field of the level: INT32_MAX when larger.
int32_t SaturatedInt32(size_t count);

#endif  // SOKOTWIN_GEOMETRY_SCRATCH_H_
