// PackedLengths, OrientedPacker and UnpackCells (see packing.h). Run codes:
//   box, target, box on target: the symbol once per cell;
//   floor: 1 -> 0; 2 -> 0 0; 3..10 -> 7 k (k + 3 cells), longer runs repeat;
//   wall:  1 -> 4; 2 -> 5; 3 -> 4 5; 4 -> 5 5; 5 -> 5 4;
//          6..13 -> 6 k (k + 6 cells), longer runs repeat.
// No code takes more bits than its cells would as single symbols.
#include "geometry/packing.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "levels/cell.h"

namespace {

constexpr uint8_t kWallSymbol = 4;

// The symbol of every cell byte: 4 for a wall, else 1 for a box, else 0;
// a target adds 2. Looked up once per cell instead of tested bit by bit.
struct SymbolTable {
  constexpr SymbolTable() : of() {
    for (int cell = 0; cell < 256; ++cell) {
      const uint8_t c = static_cast<uint8_t>(cell);
      const uint8_t base = IsWall(c) ? kWallSymbol : (HasBox(c) ? 1 : 0);
      of[cell] = static_cast<uint8_t>(base | (HasTarget(c) ? 2 : 0));
    }
  }
  uint8_t of[256];
};
constexpr SymbolTable kSymbols;

// The codes of a run, written to any writer with Put(code): a CodeWriter,
// or a CodeList when the table of short runs is made.
template <typename Writer>
constexpr void PutFloorRun(Writer* writer, size_t n) {
  while (n >= 3) {
    const size_t k = n - 3 < 7 ? n - 3 : 7;
    writer->Put(7);
    writer->Put(static_cast<uint8_t>(k));
    n -= k + 3;
  }
  for (; n > 0; --n) writer->Put(0);
}

template <typename Writer>
constexpr void PutWallRun(Writer* writer, size_t n) {
  while (n >= 6) {
    const size_t k = n - 6 < 7 ? n - 6 : 7;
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

template <typename Writer>
constexpr void PutAnyRun(Writer* writer, uint8_t symbol, size_t n) {
  if (symbol == 0) {
    PutFloorRun(writer, n);
  } else if (symbol == kWallSymbol) {
    PutWallRun(writer, n);
  } else {
    for (; n > 0; --n) writer->Put(symbol);
  }
}

// The codes of a run gathered as one bit string, the first in the highest
// bits.
struct CodeList {
  uint64_t codes = 0;
  int count = 0;
  constexpr void Put(uint8_t code) {
    codes = (codes << 3) | code;
    ++count;
  }
};

// The codes of the runs shorter than kTableRun of every symbol (symbols
// are below 8), made once: a short run is then written in one step.
constexpr size_t kTableRun = 16;
struct ShortRunTable {
  constexpr ShortRunTable() : codes(), count() {
    for (uint8_t symbol = 0; symbol < 8; ++symbol) {
      for (size_t n = 0; n < kTableRun; ++n) {
        CodeList list;
        PutAnyRun(&list, symbol, n);
        codes[symbol][n] = list.codes;
        count[symbol][n] = static_cast<uint8_t>(list.count);
      }
    }
  }
  uint64_t codes[8][kTableRun];
  uint8_t count[8][kTableRun];
};
constexpr ShortRunTable kShortRuns;

void PutRun(CodeWriter* writer, uint8_t symbol, size_t n) {
  if (n < kTableRun && symbol < 8) {
    writer->PutCodes(kShortRuns.codes[symbol][n], kShortRuns.count[symbol][n]);
    return;
  }
  PutAnyRun(writer, symbol, n);
}

// The number of codes PutRun writes for a run of n cells.
constexpr size_t CountRunCodes(uint8_t symbol, size_t n) {
  if (symbol == 0) {
    // 7 k for each 10 floors; of the rest, 3 or more take one pair more.
    const size_t rest = n % 10;
    return 2 * (n / 10) + (rest >= 3 ? 2 : rest);
  }
  if (symbol == kWallSymbol) {
    // 6 k for each 13 walls; the rest as 5, 4 5, 5 5, 5 4 or one pair more.
    const size_t rest = n % 13;
    return 2 * (n / 13) + (rest >= 3 ? 2 : (rest > 0 ? 1 : 0));
  }
  return n;
}

// CountRunCodes of the runs shorter than kShortRun of every symbol (symbols
// are below 8), looked up.
constexpr size_t kShortRun = 64;
struct RunCodeTable {
  constexpr RunCodeTable() : count() {
    for (uint8_t symbol = 0; symbol < 8; ++symbol) {
      for (size_t n = 0; n < kShortRun; ++n) {
        count[symbol][n] = static_cast<uint8_t>(CountRunCodes(symbol, n));
      }
    }
  }
  uint8_t count[8][kShortRun];
};
constexpr RunCodeTable kRunCodes;

size_t RunCodeCount(uint8_t symbol, size_t n) {
  return n < kShortRun ? kRunCodes.count[symbol & 7][n] : CountRunCodes(symbol, n);
}

}  // namespace

size_t PackBlockSize(size_t cellCount) {
  return cellCount / 8 * 3 + (cellCount % 8 * 3 + 7) / 8 + 100;
}

namespace {

constexpr uint8_t kNoSymbol = 0xFF;  // before the first run

// One row or column of a grid, as far as joining it to the lines before
// and after it needs: its first and last runs, and the codes of the runs
// between them.
// (No member initializers: the buffers of them are left unset until read.)
struct LineRuns {
  uint8_t firstSymbol;
  size_t firstLength;
  uint8_t lastSymbol;
  size_t lastLength;
  size_t innerCodes;
  bool oneRun;
};

LineRuns ReadLineRuns(const uint8_t* first, size_t cells, size_t step) {
  LineRuns line{kNoSymbol, 0, kNoSymbol, 0, 0, false};
  if (cells == 0) return line;
  // The first run.
  uint8_t symbol = kSymbols.of[first[0]];
  size_t k = 1;
  while (k < cells && kSymbols.of[first[k * step]] == symbol) ++k;
  line.firstSymbol = symbol;
  line.firstLength = k;
  line.oneRun = k == cells;
  if (line.oneRun) return line;
  // The runs after it; the last one is kept apart.
  size_t runStart = k;
  symbol = kSymbols.of[first[k * step]];
  for (++k; k < cells; ++k) {
    const uint8_t next = kSymbols.of[first[k * step]];
    if (next == symbol) continue;
    line.innerCodes += RunCodeCount(symbol, k - runStart);
    symbol = next;
    runStart = k;
  }
  line.lastSymbol = symbol;
  line.lastLength = cells - runStart;
  return line;
}

// The codes of the lines read one after the other, each from its start,
// where a run that reaches the end of a line joins the equal run that
// begins the next.
size_t JoinedCodes(const LineRuns* lines, size_t count, bool reverseOrder) {
  size_t codes = 0;
  uint8_t symbol = kNoSymbol;  // the run gathered so far
  size_t run = 0;
  for (size_t k = 0; k < count; ++k) {
    const LineRuns& line = lines[reverseOrder ? count - 1 - k : k];
    if (line.firstSymbol == symbol) {
      run += line.firstLength;
    } else {
      codes += RunCodeCount(symbol, run);
      symbol = line.firstSymbol;
      run = line.firstLength;
    }
    if (line.oneRun) continue;
    codes += RunCodeCount(symbol, run) + line.innerCodes;
    symbol = line.lastSymbol;
    run = line.lastLength;
  }
  return codes + RunCodeCount(symbol, run);
}

// Room for the runs of the rows and columns of a grid: on the stack for
// the grids of real levels, allocated only for larger ones.
class LineRunsBuffer {
 public:
  explicit LineRunsBuffer(size_t count) : count_(count) {
    if (count > kOnStack) heap_.resize(count);
  }
  LineRuns* data() { return count_ > kOnStack ? heap_.data() : stack_; }
  size_t size() const { return count_; }

 private:
  static constexpr size_t kOnStack = 128;
  size_t count_;
  LineRuns stack_[kOnStack];
  std::vector<LineRuns> heap_;
};

}  // namespace

void PackedLengths(const uint8_t* cells, size_t width, size_t height, size_t lengths[8]) {
  if (width == 0 || height == 0) {
    std::fill(lengths, lengths + 8, 0);
    return;
  }
  LineRunsBuffer rows(height);
  for (size_t row = 0; row < height; ++row) {
    rows.data()[row] = ReadLineRuns(cells + row * width, width, 1);
  }
  LineRunsBuffer columns(width);
  for (size_t column = 0; column < width; ++column) {
    columns.data()[column] = ReadLineRuns(cells + column, height, width);
  }
  // Orientation t reads the rows (the columns when transposed) in reverse
  // order when bit 0 is set, each backwards when bit 1 is set. Reading the
  // whole sequence backwards gives the same runs, so t and t ^ 3 have the
  // same length, and it is that of reading the lines in order (or in
  // reverse order when exactly one of the bits is set), each forwards.
  for (uint32_t transform : {0u, 1u, 4u, 5u}) {
    LineRunsBuffer& lines = (transform & 4) ? columns : rows;
    const size_t codes = JoinedCodes(lines.data(), lines.size(), (transform & 1) != 0);
    lengths[transform] = lengths[transform ^ 3] = (codes * 3 + 7) / 8;
  }
}

size_t OrientedPacker::PackUntil(size_t bytes) {
  if (done_ || writer_.length() >= bytes) return writer_.length();
  for (;;) {
    if (cells_.AtEnd()) {
      PutRun(&writer_, symbol_, run_);
      writer_.Finish();
      done_ = true;
      return writer_.length();
    }
    const uint8_t next = kSymbols.of[cells_.Next()];
    if (next == symbol_) {
      ++run_;
      continue;
    }
    PutRun(&writer_, symbol_, run_);  // nothing before the first cell
    symbol_ = next;
    run_ = 1;
    if (writer_.length() >= bytes) return writer_.length();
  }
}

namespace {

// Reads 3-bit codes from the top bit of each byte down.
class CodeReader {
 public:
  CodeReader(const uint8_t* in, size_t length) : in_(in), bits_(length * 8) {}
  bool AtEnd() const { return at_ + 3 > bits_; }
  size_t BitsRead() const { return at_; }
  uint8_t Peek() const {
    CodeReader ahead = *this;
    return ahead.Next();
  }
  uint8_t Next() {
    uint8_t code = 0;
    for (int k = 0; k < 3; ++k, ++at_) {
      code = static_cast<uint8_t>((code << 1) | ((in_[at_ / 8] >> (7 - at_ % 8)) & 1));
    }
    return code;
  }

 private:
  const uint8_t* in_;
  size_t bits_;
  size_t at_ = 0;
};

constexpr uint8_t kCellOfSymbol[5] = {kFloor, kBox, kTarget, kBox | kTarget, kTextWall};

}  // namespace

bool UnpackCells(const uint8_t* packed, size_t packedLength, size_t cellCount,
                 uint8_t* cells) {
  CodeReader reader(packed, packedLength);
  size_t filled = 0;
  const auto put = [&](uint8_t symbol, size_t n) {
    if (n > cellCount - filled) return false;
    std::fill(cells + filled, cells + filled + n, kCellOfSymbol[symbol]);
    filled += n;
    return true;
  };
  while (filled < cellCount) {
    if (reader.AtEnd()) return false;
    const uint8_t code = reader.Next();
    bool fits = true;
    if (code <= 4) {
      fits = put(code, 1);
    } else if (code == 5) {
      // 5 4 is a run of five walls (4 5 is three, as its codes add up).
      const bool five = !reader.AtEnd() && reader.Peek() == 4;
      if (five) reader.Next();
      fits = put(kWallSymbol, five ? 5 : 2);
    } else {
      if (reader.AtEnd()) return false;
      const size_t k = reader.Next();
      fits = code == 6 ? put(kWallSymbol, k + 6) : put(0, k + 3);
    }
    if (!fits) return false;
  }
  // The codes end in the form's last byte.
  return (reader.BitsRead() + 7) / 8 == packedLength;
}
