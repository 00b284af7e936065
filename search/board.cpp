// The board of a level and the turning of one board into another level's
// orientation (see board.h).
#include "search/board.h"

#include <algorithm>
#include <cstddef>

#include "geometry/flood.h"
#include "geometry/workspace.h"
#include "levels/cell.h"

namespace {

// The grid cell (frame included) of a text cell.
size_t GridCell(const c_SokobanLevel& level, int32_t row, int32_t column) {
  return static_cast<size_t>(row + 1) * static_cast<size_t>(level.width) +
         static_cast<size_t>(column + 1);
}

// Empty floor that the comparison walled up (any empty floor, without a
// compared grid). Boxes and targets outside the walls are decoration, shown
// faded.
bool Removable(const c_SokobanLevel& level, const std::vector<uint8_t>& compared, size_t cell) {
  if ((level.grid[cell] & (kWallMask | kBox | kTarget)) != 0) return false;
  return compared.empty() || IsWall(compared[cell]);
}

// Marks as outside the removable floor that reaches the edge of the text:
// a flood over the level's grid from the removable cells of the text's
// outer ring (the frame stops it).
void MarkOutside(const c_SokobanLevel& level, const std::vector<uint8_t>& compared,
                 Board* board) {
  const size_t width = static_cast<size_t>(level.width);
  std::vector<uint8_t> outside(CellCount(level.width, level.height), 0);
  std::vector<size_t> queue(outside.size());
  size_t seeds = 0;
  for (int32_t row = 0; row < board->height; ++row) {
    for (int32_t column = 0; column < board->width; ++column) {
      const bool ring = row == 0 || column == 0 || row == board->height - 1 ||
                        column == board->width - 1;
      const size_t cell = GridCell(level, row, column);
      if (!ring || !Removable(level, compared, cell)) continue;
      outside[cell] = 1;
      queue[seeds++] = cell;
    }
  }
  FloodCells(width, queue.data(), seeds, [&](size_t next, int64_t) {
    if (outside[next] || !Removable(level, compared, next)) return FloodStep::kPass;
    outside[next] = 1;
    return FloodStep::kEnter;
  });
  for (int32_t row = 0; row < board->height; ++row) {
    for (int32_t column = 0; column < board->width; ++column) {
      if (!outside[GridCell(level, row, column)]) continue;
      board->cells[static_cast<size_t>(row) * static_cast<size_t>(board->width) +
                   static_cast<size_t>(column)] = kBoardOutside;
    }
  }
}

// A wall of the level that no compared floor touches, or that the
// comparison took away (-i).
bool WallFaded(const c_SokobanLevel& level, const std::vector<uint8_t>& compared, size_t cell) {
  if (!IsWall(compared[cell])) return true;
  const size_t width = static_cast<size_t>(level.width);
  for (size_t row = cell / width - 1; row <= cell / width + 1; ++row) {
    for (size_t column = cell % width - 1; column <= cell % width + 1; ++column) {
      if (!IsWall(compared[row * width + column])) return false;
    }
  }
  return true;
}

// A floor cell's contents that the comparison walled up or took away.
bool FloorFaded(uint8_t level, uint8_t compared) {
  if (IsWall(compared)) return true;
  if (HasBox(level) && !HasBox(compared)) return true;
  return HasTarget(level) && !HasTarget(compared);
}

// Canonical (row, column) of a cell of the level's grid placed by p, the
// way back of KeyPositionToGrid; for any cell, inside the form or not.
void ToCanonical(int64_t row, int64_t column, const Placement& p, int32_t normWidth,
                 int32_t normHeight, int64_t* r, int64_t* c) {
  const int64_t down = row - p.trimTop;
  const int64_t across = column - p.trimLeft;
  const bool transposed = (p.normTransform & 4) != 0;
  *r = transposed ? across : down;
  *c = transposed ? down : across;
  if (p.normTransform & 1) *r = normHeight - 1 - *r;
  if (p.normTransform & 2) *c = normWidth - 1 - *c;
}

// The grid cell of canonical (r, c) on the level placed by p.
void FromCanonical(int64_t r, int64_t c, const Placement& p, int32_t normWidth,
                   int32_t normHeight, int64_t* row, int64_t* column) {
  if (p.normTransform & 1) r = normHeight - 1 - r;
  if (p.normTransform & 2) c = normWidth - 1 - c;
  const bool transposed = (p.normTransform & 4) != 0;
  *row = (transposed ? c : r) + p.trimTop;
  *column = (transposed ? r : c) + p.trimLeft;
}

}  // namespace

Board MakeBoard(const c_SokobanLevel& level, const std::vector<uint8_t>& comparedGrid) {
  Board board;
  if (level.grid == nullptr || level.width < 2 || level.height < 2) return board;
  board.width = level.width - 2;
  board.height = level.height - 2;
  board.cells.assign(static_cast<size_t>(board.width) * static_cast<size_t>(board.height), 0);
  const size_t cellCount = static_cast<size_t>(level.width) * static_cast<size_t>(level.height);
  const std::vector<uint8_t> none;
  const std::vector<uint8_t>& compared = comparedGrid.size() == cellCount ? comparedGrid : none;
  const int32_t man = level.manPos >= 0 ? level.ManCell() : -1;
  for (int32_t row = 0; row < board.height; ++row) {
    for (int32_t column = 0; column < board.width; ++column) {
      const size_t cell = GridCell(level, row, column);
      const uint8_t was = level.grid[cell];
      uint8_t shown;
      if (IsWall(was)) {
        shown = kBoardWall;
        if (!compared.empty() && WallFaded(level, compared, cell)) shown |= kBoardFaded;
      } else {
        shown = kBoardFloor;
        if (HasBox(was)) shown |= kBoardBox;
        if (HasTarget(was)) shown |= kBoardTarget;
        if (!compared.empty() && FloorFaded(was, compared[cell])) shown |= kBoardFaded;
      }
      if (static_cast<int64_t>(cell) == man) shown |= kBoardMan;
      board.cells[static_cast<size_t>(row) * static_cast<size_t>(board.width) +
                  static_cast<size_t>(column)] = shown;
    }
  }
  MarkOutside(level, compared, &board);
  // The man stands where he stands, also on floor that was taken away.
  if (man >= 0) {
    const int32_t row = man / level.width - 1;
    const int32_t column = man % level.width - 1;
    if (row >= 0 && column >= 0 && row < board.height && column < board.width) {
      uint8_t& shown = board.cells[static_cast<size_t>(row) * static_cast<size_t>(board.width) +
                                   static_cast<size_t>(column)];
      if ((shown & kBoardKindMask) == kBoardOutside) shown = kBoardFloor | kBoardFaded;
      shown |= kBoardMan;
    }
  }
  return board;
}

PlacedBoard TurnInto(const Board& board, const Placement& from, const Placement& to,
                     int32_t normWidth, int32_t normHeight) {
  return TurnOnto(board, PlacedForm{from, normWidth, normHeight}, 0,
                  PlacedForm{to, normWidth, normHeight});
}

PlacedBoard TurnOnto(const Board& board, const PlacedForm& from, uint32_t orientation,
                     const PlacedForm& to) {
  // Text cell (row, column) of this board to text cell of the other level:
  // through the grids (one frame cell), this board's canonical grid, that
  // grid turned by orientation (the other's canonical grid).
  const Placement turn{orientation, 0, 0};
  const auto carry = [&](int64_t row, int64_t column, int64_t* toRow, int64_t* toColumn) {
    int64_t r = 0;
    int64_t c = 0;
    ToCanonical(row + 1, column + 1, from.placement, from.normWidth, from.normHeight, &r, &c);
    ToCanonical(r, c, turn, to.normWidth, to.normHeight, &r, &c);
    FromCanonical(r, c, to.placement, to.normWidth, to.normHeight, toRow, toColumn);
    *toRow -= 1;
    *toColumn -= 1;
  };
  PlacedBoard placed;
  if (board.cells.empty()) return placed;
  int64_t top = INT64_MAX;
  int64_t left = INT64_MAX;
  int64_t bottom = INT64_MIN;
  int64_t right = INT64_MIN;
  for (int64_t row : {int64_t{0}, int64_t{board.height - 1}}) {
    for (int64_t column : {int64_t{0}, int64_t{board.width - 1}}) {
      int64_t toRow = 0;
      int64_t toColumn = 0;
      carry(row, column, &toRow, &toColumn);
      top = std::min(top, toRow);
      bottom = std::max(bottom, toRow);
      left = std::min(left, toColumn);
      right = std::max(right, toColumn);
    }
  }
  placed.top = static_cast<int32_t>(top);
  placed.left = static_cast<int32_t>(left);
  placed.board.width = static_cast<int32_t>(right - left + 1);
  placed.board.height = static_cast<int32_t>(bottom - top + 1);
  placed.board.cells.assign(board.cells.size(), kBoardOutside);
  for (int32_t row = 0; row < board.height; ++row) {
    for (int32_t column = 0; column < board.width; ++column) {
      int64_t toRow = 0;
      int64_t toColumn = 0;
      carry(row, column, &toRow, &toColumn);
      const size_t at = static_cast<size_t>(toRow - top) * static_cast<size_t>(placed.board.width) +
                        static_cast<size_t>(toColumn - left);
      placed.board.cells[at] = board.At(row, column);
    }
  }
  return placed;
}

void CanonicalCellOnLevel(int32_t index, const PlacedForm& form, int32_t* row, int32_t* column) {
  const int32_t width = std::max(form.normWidth, 1);
  int64_t gridRow = 0;
  int64_t gridColumn = 0;
  FromCanonical(index / width, index % width, form.placement, form.normWidth, form.normHeight,
                &gridRow, &gridColumn);
  *row = static_cast<int32_t>(gridRow - 1);
  *column = static_cast<int32_t>(gridColumn - 1);
}
