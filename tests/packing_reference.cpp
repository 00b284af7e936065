// The plain packing (see packing_reference.h), written from the run codes:
//   box, target, box on target (and 6, below): the symbol once per cell;
//   floor: 1 -> 0; 2 -> 0 0; 3..10 -> 7 k (k + 3 cells), longer runs repeat;
//   wall:  1 -> 4; 2 -> 5; 3 -> 4 5; 4 -> 5 5; 5 -> 5 4;
//          6..13 -> 6 k (k + 6 cells), longer runs repeat.
#include "tests/packing_reference.h"

#include <cstdlib>
#include <vector>

#include "geometry/packing.h"
#include "levels/cell.h"

namespace {

// A wall that carries the target flag (the frame, 0xFF) is symbol 6, a
// symbol of its own written once per cell; no examined grid holds one.
uint8_t SymbolOf(uint8_t cell) {
  const uint8_t target = HasTarget(cell) ? 2 : 0;
  if (IsWall(cell)) return static_cast<uint8_t>(4 | target);
  return static_cast<uint8_t>((HasBox(cell) ? 1 : 0) | target);
}

void PutRun(std::vector<uint8_t>* codes, uint8_t symbol, size_t n) {
  if (symbol == 0) {
    for (; n >= 3; n -= n >= 10 ? 10 : n) {
      codes->push_back(7);
      codes->push_back(static_cast<uint8_t>((n >= 10 ? 10 : n) - 3));
    }
    for (; n > 0; --n) codes->push_back(0);
  } else if (symbol == 4) {
    for (; n >= 6; n -= n >= 13 ? 13 : n) {
      codes->push_back(6);
      codes->push_back(static_cast<uint8_t>((n >= 13 ? 13 : n) - 6));
    }
    static const std::vector<uint8_t> kShort[6] = {{}, {4}, {5}, {4, 5}, {5, 5}, {5, 4}};
    codes->insert(codes->end(), kShort[n].begin(), kShort[n].end());
  } else {
    codes->insert(codes->end(), n, symbol);
  }
}

}  // namespace

uint8_t* PackGrid(size_t cellCount, const uint8_t* cells, size_t* packedLength) {
  *packedLength = 0;
  uint8_t* out = static_cast<uint8_t*>(calloc(PackBlockSize(cellCount), 1));
  if (!out) return nullptr;
  std::vector<uint8_t> codes;
  size_t start = 0;
  while (start < cellCount) {
    size_t end = start + 1;
    while (end < cellCount && SymbolOf(cells[end]) == SymbolOf(cells[start])) ++end;
    PutRun(&codes, SymbolOf(cells[start]), end - start);
    start = end;
  }
  size_t bit = 0;
  for (uint8_t code : codes) {
    for (int k = 2; k >= 0; --k, ++bit) {
      if ((code >> k) & 1) out[bit / 8] |= static_cast<uint8_t>(0x80 >> (bit % 8));
    }
  }
  *packedLength = (bit + 7) / 8;
  return out;
}
