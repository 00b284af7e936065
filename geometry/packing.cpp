// PackGrid (see packing.h). Run codes:
//   box, target, box on target: the symbol once per cell;
//   floor: 1 -> 0; 2 -> 0 0; 3..10 -> 7 k (k + 3 cells), longer runs repeat;
//   wall:  1 -> 4; 2 -> 5; 3 -> 4 5; 4 -> 5 5; 5 -> 5 4;
//          6..13 -> 6 k (k + 6 cells), longer runs repeat.
// No code takes more bits than its cells would as single symbols.
#include "geometry/packing.h"

#include <algorithm>
#include <cstdlib>

#include "levels/cell.h"

namespace {

constexpr uint8_t kWallSymbol = 4;

uint8_t Symbol(uint8_t cell) {
  const uint8_t base = IsWall(cell) ? kWallSymbol : (HasBox(cell) ? 1 : 0);
  return static_cast<uint8_t>(base | (HasTarget(cell) ? 2 : 0));
}

// Writes 3-bit codes from the top bit of each byte down. Codes gather in a
// small accumulator and leave it a whole byte at a time; Finish writes the
// last, partly filled byte with its low bits zero.
class CodeWriter {
 public:
  explicit CodeWriter(uint8_t* out) : out_(out) {}
  void Put(uint8_t code) {
    bits_ = ((bits_ << 3) | code) & 0x3FF;  // at most 7 pending bits + 3
    pending_ += 3;
    if (pending_ >= 8) {
      pending_ -= 8;
      out_[length_++] = static_cast<uint8_t>(bits_ >> pending_);
    }
  }
  void Finish() {
    if (pending_ > 0) out_[length_++] = static_cast<uint8_t>(bits_ << (8 - pending_));
    pending_ = 0;
  }
  size_t length() const { return length_; }

 private:
  uint8_t* out_;
  size_t length_ = 0;
  uint32_t bits_ = 0;
  int pending_ = 0;
};

void PutFloorRun(CodeWriter* writer, size_t n) {
  while (n >= 3) {
    const size_t k = std::min<size_t>(n - 3, 7);
    writer->Put(7);
    writer->Put(static_cast<uint8_t>(k));
    n -= k + 3;
  }
  for (; n > 0; --n) writer->Put(0);
}

void PutWallRun(CodeWriter* writer, size_t n) {
  while (n >= 6) {
    const size_t k = std::min<size_t>(n - 6, 7);
    writer->Put(6);
    writer->Put(static_cast<uint8_t>(k));
    n -= k + 6;
  }
  switch (n) {
    case 1: writer->Put(4); break;
    case 2: writer->Put(5); break;
    case 3: writer->Put(4); writer->Put(5); break;
    case 4: writer->Put(5); writer->Put(5); break;
    case 5: writer->Put(5); writer->Put(4); break;
    default: break;
  }
}

void PutRun(CodeWriter* writer, uint8_t symbol, size_t n) {
  if (symbol == 0) {
    PutFloorRun(writer, n);
  } else if (symbol == kWallSymbol) {
    PutWallRun(writer, n);
  } else {
    for (; n > 0; --n) writer->Put(symbol);
  }
}

}  // namespace

uint8_t* PackGrid(size_t cellCount, const uint8_t* cells, size_t* packedLength) {
  *packedLength = 0;
  // 3 bits per cell at most, and some room to spare.
  uint8_t* out = static_cast<uint8_t*>(malloc(cellCount / 8 * 3 + (cellCount % 8 * 3 + 7) / 8 + 100));
  if (!out) return nullptr;
  CodeWriter writer(out);
  size_t start = 0;
  while (start < cellCount) {
    const uint8_t symbol = Symbol(cells[start]);
    size_t end = start + 1;
    while (end < cellCount && Symbol(cells[end]) == symbol) ++end;
    PutRun(&writer, symbol, end - start);
    start = end;
  }
  writer.Finish();
  *packedLength = writer.length();
  return out;
}
