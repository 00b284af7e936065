// The orientations of a grid (see orientation.h).
#include "geometry/orientation.h"

void OrientGrid(const uint8_t* cells, size_t width, size_t height, uint32_t transform,
                std::vector<uint8_t>* out) {
  const bool transposed = (transform & 4) != 0;
  const size_t heightN = transposed ? width : height;
  const size_t widthN = transposed ? height : width;
  out->resize(widthN * heightN);
  for (size_t r = 0; r < heightN; ++r) {
    const size_t rr = (transform & 1) ? heightN - 1 - r : r;
    for (size_t c = 0; c < widthN; ++c) {
      const size_t cc = (transform & 2) ? widthN - 1 - c : c;
      const size_t source = transposed ? cc * width + rr : rr * width + cc;
      (*out)[r * widthN + c] = cells[source];
    }
  }
}

int64_t OrientedPosition(int64_t row, int64_t column, size_t width, size_t height,
                         uint32_t transform) {
  const int64_t w = static_cast<int64_t>(width);
  const int64_t h = static_cast<int64_t>(height);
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
