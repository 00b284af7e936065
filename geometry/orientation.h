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

// Writes orientation transform of the width x height grid cells into out.
void OrientGrid(const uint8_t* cells, size_t width, size_t height, uint32_t transform,
                std::vector<uint8_t>* out);

// Index in orientation transform of the cell at (row, column) of T. Rows
// and columns outside T are carried along arithmetically.
int64_t OrientedPosition(int64_t row, int64_t column, size_t width, size_t height,
                         uint32_t transform);

#endif  // SOKOTWIN_GEOMETRY_ORIENTATION_H_
