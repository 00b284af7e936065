// The order of canonical forms and the way back from a canonical cell to
// the level's grid (see canonical_form.h).
#include "geometry/canonical_form.h"

#include <cstring>

#include "geometry/packing.h"
#include "geometry/workspace.h"

int CompareCanonicalForms(const CanonicalFormView& a, const CanonicalFormView& b) {
  // Sizes are compared before bytes, so a shorter packed form comes first whatever its bytes, and
  // memcmp only ever sees equal lengths.
  if (a.packedSize != b.packedSize) return a.packedSize < b.packedSize ? -1 : 1;
  if (a.normWidth != b.normWidth) return a.normWidth < b.normWidth ? -1 : 1;
  if (a.normHeight != b.normHeight) return a.normHeight < b.normHeight ? -1 : 1;
  // Empty forms, or two views borrowing the same bytes, are equal without reading them.
  if (a.packedSize <= 0 || a.packed == b.packed) return 0;
  // memcmp compares bytes as unsigned char, so 0x7F comes before 0x80.
  const int order = memcmp(a.packed, b.packed, static_cast<size_t>(a.packedSize));
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool UnpackCanonicalGrid(const CanonicalFormView& form, std::vector<uint8_t>* cells) {
  const size_t count = CellCount(form.normWidth, form.normHeight);
  // The resize comes before the checks, so *cells holds count entries even when false is returned.
  cells->resize(count);
  if (form.packedSize < 0 || (form.packedSize > 0 && form.packed == nullptr)) return false;
  return UnpackCells(form.packed, static_cast<size_t>(form.packedSize), count, cells->data());
}

int CompareCanonicalForms(const CanonicalForm& a, const CanonicalForm& b) {
  const auto view = [](const CanonicalForm& form) {
    return CanonicalFormView{form.packed.get(), form.packedSize, form.normWidth,
                             form.normHeight, form.normManPos};
  };
  return CompareCanonicalForms(view(a), view(b));
}

int32_t KeyPositionToGrid(int32_t p, int32_t widthN, int32_t heightN,
                          const c_SokobanLevel& level, const Placement& placement) {
  if (widthN <= 0 || heightN <= 0 || p < 0) return -1;
  int64_t r = p / widthN;
  int64_t c = p % widthN;
  if (r >= heightN) return -1;
  const uint32_t t = placement.normTransform;
  // Bit 1 flips the rows, bit 2 the columns, and t of 4 or more swaps row and column. For example,
  // p 1 on a 4x3 grid is r 0, c 1; with t 5, r becomes 2, so the row is 1 plus trimTop and the
  // column is 2 plus trimLeft.
  if (t & 1) r = heightN - 1 - r;
  if (t & 2) c = widthN - 1 - c;
  const int64_t row = (t < 4 ? r : c) + placement.trimTop;
  const int64_t column = (t < 4 ? c : r) + placement.trimLeft;
  if (row < 0 || row >= level.height || column < 0 || column >= level.width) return -1;
  // The 64-bit product cannot overflow, and an index past INT32_MAX gives -1.
  const int64_t index = row * level.width + column;
  return index > INT32_MAX ? -1 : static_cast<int32_t>(index);
}
