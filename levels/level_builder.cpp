// BuildLevel: the margin rule, the cell characters and the grid with its
// frame (see level_builder.h).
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

// The common left margin: the first row's length, lowered to the index of
// the first "#" of any row where that is smaller. Other characters left of
// the leftmost "#" are cut away with the margin.
uint32_t MarginOf(const std::vector<VString>& rows) {
  uint32_t margin = rows.empty() ? 0 : rows.front().Length();
  for (const VString& row : rows) {
    const void* hash = memchr(row.Text(), '#', row.Length());
    if (hash == nullptr) continue;
    uint32_t index = static_cast<uint32_t>(static_cast<const char*>(hash) - row.Text());
    if (index < margin) margin = index;
  }
  return margin;
}

void CutMargin(std::vector<VString>* rows, uint32_t margin) {
  if (margin == 0) return;
  for (VString& row : *rows) row.Erase(margin, 0);  // clipped to each row's length
}

void DropOuterEmptyRows(std::vector<VString>* rows) {
  while (!rows->empty() && rows->back().IsEmpty()) rows->pop_back();
  size_t first = 0;
  while (first < rows->size() && (*rows)[first].IsEmpty()) ++first;
  rows->erase(rows->begin(), rows->begin() + static_cast<std::ptrdiff_t>(first));
}

// Writes the rows into a grid of width x height (frame included); returns
// the man's cell index, or -1. Each row is written from its end, so with
// several men the leftmost man of the lowest row that holds one wins.
int32_t FillGrid(uint8_t* grid, int32_t width, int32_t height,
                 const std::vector<VString>& rows) {
  memset(grid, kFrame, static_cast<size_t>(width) * static_cast<size_t>(height));
  int32_t man = -1;
  for (size_t r = 0; r < rows.size(); ++r) {
    uint8_t* line = grid + (r + 1) * static_cast<size_t>(width);
    memset(line + 1, kFloor, static_cast<size_t>(width - 2));
    const char* text = rows[r].Text();
    // A row is never wider than the grid unless cutting its margin failed
    // for want of memory; never write past the row's cells.
    uint32_t length = rows[r].Length();
    if (length > static_cast<uint32_t>(width - 2)) length = static_cast<uint32_t>(width - 2);
    for (uint32_t j = length; j-- > 0;) {
      const uint8_t cell = kCells.of[static_cast<uint8_t>(text[j])];
      line[j + 1] = static_cast<uint8_t>(cell & ~kManBit);
      if (cell & kManBit) man = static_cast<int32_t>((r + 1) * static_cast<size_t>(width) + j + 1);
    }
  }
  return man;
}

}  // namespace

c_SokobanLevel* BuildLevel(std::vector<VString>* rows, int number) {
  for (VString& row : *rows) TrimRowEnd(&row);

  uint32_t maxLength = 0;
  for (const VString& row : *rows) {
    if (row.Length() > maxLength) maxLength = row.Length();
  }
  uint32_t margin = MarginOf(*rows);
  CutMargin(rows, margin);
  DropOuterEmptyRows(rows);

  uint64_t w = maxLength - margin;  // margin <= first row's length <= maxLength
  if (w == 0 || rows->empty()) {
    rows->clear();
    return nullptr;
  }
  // Cell indexes and sizes are 32-bit signed, and the later stages need
  // memory and time by the cell; a grid over the limit, or one that cannot
  // be allocated, gives a level without grid that the run reports.
  uint64_t width = w + 2;
  uint64_t height = static_cast<uint64_t>(rows->size()) + 2;
  uint8_t* grid = nullptr;
  if (width <= kMaxLevelCells && height <= kMaxLevelCells && width * height <= kMaxLevelCells) {
    grid = static_cast<uint8_t*>(malloc(static_cast<size_t>(width * height)));
  }
  int32_t man = -1;
  if (grid != nullptr) {
    man = FillGrid(grid, static_cast<int32_t>(width), static_cast<int32_t>(height), *rows);
  }
  rows->clear();

  c_SokobanLevel* level = new (std::nothrow) c_SokobanLevel();
  if (level == nullptr) {
    free(grid);
    return nullptr;
  }
  level->manPos = man;
  level->width = static_cast<int32_t>(width < INT32_MAX ? width : INT32_MAX);
  level->height = static_cast<int32_t>(height < INT32_MAX ? height : INT32_MAX);
  level->grid = grid;
  level->tooLarge = grid == nullptr;
  level->number = number;
  return level;
}
