// GeometryWorkspace: the working storage of the geometry for one level at a
// time: the grid's width and cell count, a work copy of the grid for the
// floods, an array of cell indices that serves as flood queue and as
// candidate list, and the buffers of the cleaning steps. The caller owns it
// and hands it to every call, so that the steps need no allocation of their
// own (the buffers keep their size from level to level) and two threads,
// each with a workspace, can work on two levels at once. Nothing in it
// carries meaning from one call to the next.
#ifndef SOKOTWIN_GEOMETRY_WORKSPACE_H_
#define SOKOTWIN_GEOMETRY_WORKSPACE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

struct GeometryWorkspace {
  size_t width = 0;
  size_t cellCount = 0;
  std::vector<uint8_t> work;    // cellCount bytes
  std::vector<size_t> indices;  // cellCount entries
  // The private copy of the level's grid that Examine normalizes, and its
  // playing area cut out of it.
  std::vector<uint8_t> grid;
  std::vector<uint8_t> trimmed;
  // Dead-end filling: wall neighbours of each cell, and the cells waiting
  // for this sweep and for the next; frozen boxes: the settled copy.
  std::vector<uint8_t> counts;
  std::vector<size_t> sweep;
  std::vector<size_t> nextSweep;
  std::vector<uint8_t> settled;

  size_t height() const { return width == 0 ? 0 : cellCount / width; }

  // Sizes the workspace for a grid of width x height cells (none for a
  // dimension of 0 or below); the work copy's bytes are left unspecified.
  void SetUp(int32_t width, int32_t height);
};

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

// A count stored into a 32-bit field: INT32_MAX when larger.
int32_t SaturatedInt32(size_t count);

#endif  // SOKOTWIN_GEOMETRY_WORKSPACE_H_
