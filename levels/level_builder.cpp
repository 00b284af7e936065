// BuildLevel: the margin rule, the cell characters and the grid with its
// frame (see level_builder.h). The rows are read in place: their trailing
// blanks and the margin are skipped, not cut out of them.
//
// Cell values written here: 0xFF frame, 0x00 floor (also every cell right of
// a row's last character), 0x01 wall, 0x20 box, 0x40 target, 0x60 box on a
// target. The man is not written into the grid; his cell index goes into
// manPos (-1 when the rows hold no man).
#include "levels/level_builder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "levels/cell.h"
#include "levels/level_rows.h"

namespace {

// Cell value of a character, and whether it stands for the man.
constexpr uint8_t CellOfChar(char c, bool* man) {
  *man = false;
  switch (c) {
    case '#': case 'W': case 'w':
      return kTextWall;
    case '$': case 'b':
      return kBox;
    case '*': case 'B':
      return kBox | kTarget;
    case '.': case 'o':
      return kTarget;
    case '@': case 'm': case 'p':
      *man = true;
      return kFloor;
    case '+': case 'M': case 'P':
      *man = true;
      return kTarget;
    default:  // filler, and anything else a caller may hand in
      return kFloor;
  }
}

// CellOfChar of every byte, looked up: the cell value in the low bits,
// kManBit for the man.
constexpr uint8_t kManBit = 0x80;
struct CellTable {
  constexpr CellTable() : of() {
    for (int c = 0; c < 256; ++c) {
      bool man = false;
      const uint8_t cell = CellOfChar(static_cast<char>(c), &man);
      of[c] = static_cast<uint8_t>(cell | (man ? kManBit : 0));
    }
  }
  uint8_t of[256];
};
constexpr CellTable kCells;

// A row as the builder reads it: its text without the trailing blanks.
struct RowText {
  const char* text;
  uint32_t length;
};

RowText TrimmedRow(const VString& row) {
  return {row.Text(), TrimmedRowLength(row.Text(), row.Length())};
}

// The common left margin: the first row's length, lowered to the index of
// the first "#" of any row where that is smaller. Other characters left of
// the leftmost "#" are cut away with the margin. Also the longest row.
struct Margin {
  uint32_t margin = 0;
  uint32_t maxLength = 0;
};

Margin MarginOf(const VString* rows, size_t count) {
  Margin found;
  if (count > 0) found.margin = TrimmedRow(rows[0]).length;
  for (size_t r = 0; r < count; ++r) {
    const RowText row = TrimmedRow(rows[r]);
    if (row.length > found.maxLength) found.maxLength = row.length;
    const void* hash = memchr(row.text, '#', row.length);
    if (hash == nullptr) continue;
    uint32_t index = static_cast<uint32_t>(static_cast<const char*>(hash) - row.text);
    if (index < found.margin) found.margin = index;
  }
  return found;
}

// A row left empty once its margin is cut away.
bool EmptyAfterMargin(const VString& row, uint32_t margin) {
  return TrimmedRow(row).length <= margin;
}

// Index of the first man character of a row that holds one.
uint32_t LeftmostMan(const char* text, uint32_t length) {
  uint32_t j = 0;
  while (j < length && (kCells.of[static_cast<uint8_t>(text[j])] & kManBit) == 0) ++j;
  return j;
}

// The man characters of a row from index from on.
uint32_t MenFrom(const char* text, uint32_t from, uint32_t length) {
  uint32_t men = 0;
  for (uint32_t j = from; j < length; ++j) {
    if (kCells.of[static_cast<uint8_t>(text[j])] & kManBit) ++men;
  }
  return men;
}

// Writes the rows, their margin cut away, into a grid of width x height
// (frame included); returns the man's cell index, or -1, and counts the men
// into *men. With several men the leftmost man of the lowest row that holds
// one wins.
int32_t FillGrid(uint8_t* grid, int32_t width, int32_t height, const VString* rows,
                 uint32_t margin, uint32_t* men) {
  memset(grid, kFrame, static_cast<size_t>(width) * static_cast<size_t>(height));
  int32_t man = -1;
  *men = 0;
  for (size_t r = 0; r + 2 < static_cast<size_t>(height); ++r) {
    uint8_t* line = grid + (r + 1) * static_cast<size_t>(width);
    memset(line + 1, kFloor, static_cast<size_t>(width - 2));
    const RowText row = TrimmedRow(rows[r]);
    if (row.length <= margin) continue;
    const char* text = row.text + margin;
    uint32_t length = row.length - margin;
    if (length > static_cast<uint32_t>(width - 2)) length = static_cast<uint32_t>(width - 2);
    uint8_t seen = 0;
    for (uint32_t j = 0; j < length; ++j) {
      const uint8_t cell = kCells.of[static_cast<uint8_t>(text[j])];
      line[j + 1] = static_cast<uint8_t>(cell & ~kManBit);
      seen |= cell;
    }
    if (seen & kManBit) {
      const uint32_t leftmost = LeftmostMan(text, length);
      man = static_cast<int32_t>(line + 1 + leftmost - grid);
      *men += MenFrom(text, leftmost, length);
    }
  }
  return man;
}

}  // namespace

c_SokobanLevel* BuildLevel(const VString* rows, size_t count, int number) {
  const Margin margin = MarginOf(rows, count);
  // The rows left empty by the margin at either end are dropped; those
  // between stay.
  size_t first = 0;
  while (first < count && EmptyAfterMargin(rows[first], margin.margin)) ++first;
  size_t last = count;  // one past the last row kept
  while (last > first && EmptyAfterMargin(rows[last - 1], margin.margin)) --last;

  // margin <= first row's length <= maxLength
  uint64_t w = margin.maxLength - margin.margin;
  if (w == 0 || first == last) return nullptr;
  // Cell indexes and sizes are 32-bit signed, and the later stages need
  // memory and time by the cell; a grid over the limit, or one that cannot
  // be allocated, gives a level without grid that the run reports.
  uint64_t width = w + 2;
  uint64_t height = static_cast<uint64_t>(last - first) + 2;
  uint8_t* grid = nullptr;
  if (width <= kMaxLevelCells && height <= kMaxLevelCells && width * height <= kMaxLevelCells) {
    grid = static_cast<uint8_t*>(malloc(static_cast<size_t>(width * height)));
  }
  int32_t man = -1;
  uint32_t men = 0;
  if (grid != nullptr) {
    man = FillGrid(grid, static_cast<int32_t>(width), static_cast<int32_t>(height), rows + first,
                   margin.margin, &men);
  }

  c_SokobanLevel* level = new (std::nothrow) c_SokobanLevel();
  if (level == nullptr) {
    free(grid);
    return nullptr;
  }
  level->manPos = man;
  level->severalMen = men > 1;
  level->width = static_cast<int32_t>(width < INT32_MAX ? width : INT32_MAX);
  level->height = static_cast<int32_t>(height < INT32_MAX ? height : INT32_MAX);
  level->grid = grid;
  level->tooLarge = grid == nullptr;
  level->number = number;
  return level;
}
