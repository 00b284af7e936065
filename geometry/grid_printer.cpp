// DrawGrid (see grid_printer.h).
#include "geometry/grid_printer.h"

#include "levels/cell.h"

namespace {

char CellCharacter(uint8_t cell, bool isMan, bool markAddedWalls) {
  // A target gives '.', and a box turns that into '*', or '$' without a target.
  char c = HasTarget(cell) ? '.' : ' ';
  if (HasBox(cell)) c = (c == '.') ? '*' : '$';
  // The man is checked before walls, so a man on a wall cell is drawn as '@'.
  if (isMan) return c != ' ' ? '+' : '@';
  if (IsWall(cell)) return (markAddedWalls && cell == kAddedWall) ? 'X' : '#';
  return c;
}

}  // namespace

void DrawGrid(int32_t width, int32_t height, const uint8_t* grid, int64_t manColumn,
              int64_t manRow, bool markAddedWalls, std::string* text) {
  if (width < 3 || height < 3) {
    *text += "invalid level xsz " + std::to_string(width) + ", ysz " + std::to_string(height);
    return;
  }
  // A man at column -1, row -1 gives cell -width-1, which no interior index matches, so no man is
  // drawn.
  const int64_t manCell = manRow * width + manColumn;
  for (int64_t row = 1; row < height - 1; ++row) {
    for (int64_t column = 1; column < width - 1; ++column) {
      const int64_t index = row * width + column;
      *text += CellCharacter(grid[index], index == manCell, markAddedWalls);
    }
    *text += '\n';
  }
}
