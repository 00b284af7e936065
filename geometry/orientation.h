// The eight orientations of a grid (the symmetries of the square) that
// normalization chooses from. Orientation t of a grid T (width W, height H)
// is the grid N with N[r][c] = T[row][col], where r' = H_N - 1 - r when bit 0
// of t is set (else r), c' = W_N - 1 - c when bit 1 is set (else c), and
// (row, col) = (c', r') when bit 2 is set (else (r', c')). So bit 2 means
// transposed (N is H wide and W high), and the reversals apply to the
// result: 0 is T, 3 a half turn, 5 and 6 quarter turns, 4 and 7 mirrors
// along the diagonals.
#ifndef SOKOTWIN_GEOMETRY_ORIENTATION_H_
#define SOKOTWIN_GEOMETRY_ORIENTATION_H_

#include <cstddef>
#include <cstdint>
#include <vector>

// Where the cells of orientation transform of a width x height grid T lie
// in T, row by row: N (width x height here, the oriented sizes) has at
// (r, c) the cell of T at index first + r * rowStep + c * columnStep. So an
// orientation can be read from T without copying it.
struct OrientationWalk {
  size_t width = 0;
  size_t height = 0;
  ptrdiff_t first = 0;
  ptrdiff_t rowStep = 0;
  ptrdiff_t columnStep = 0;
};
OrientationWalk WalkOrientation(size_t width, size_t height, uint32_t transform);

// Reads the cells of an orientation from T one at a time, row by row of
// the orientation.
class OrientedCells {
 public:
  OrientedCells(const uint8_t* cells, const OrientationWalk& walk)
      : cells_(cells),
        walk_(walk),
        rowStart_(walk.first),
        at_(walk.first),
        columnsLeft_(walk.width),
        rowsLeft_(walk.width == 0 ? 0 : walk.height) {}

  bool AtEnd() const { return rowsLeft_ == 0; }
  // The next cell; only when not AtEnd.
  uint8_t Next() {
    const uint8_t cell = cells_[at_];
    if (--columnsLeft_ == 0) {
      --rowsLeft_;
      rowStart_ += walk_.rowStep;
      at_ = rowStart_;
      columnsLeft_ = walk_.width;
    } else {
      at_ += walk_.columnStep;
    }
    return cell;
  }

 private:
  const uint8_t* cells_;
  OrientationWalk walk_;
  ptrdiff_t rowStart_;
  ptrdiff_t at_;
  size_t columnsLeft_;
  size_t rowsLeft_;
};

// Writes orientation transform of the width x height grid cells into out.
void OrientGrid(const uint8_t* cells, size_t width, size_t height, uint32_t transform,
                std::vector<uint8_t>* out);

// Index in orientation transform of the cell at (row, column) of T. Rows
// and columns outside T are carried along arithmetically.
int64_t OrientedPosition(int64_t row, int64_t column, size_t width, size_t height,
                         uint32_t transform);

#endif  // SOKOTWIN_GEOMETRY_ORIENTATION_H_
