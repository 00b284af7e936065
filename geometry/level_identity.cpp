// The level identity (see level_identity.h): two floods from the man on
// private marks, the board drawn as characters, and the digest of each of
// its orientations.
#include "geometry/level_identity.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/md5.h"
#include "geometry/flood.h"
#include "geometry/orientation.h"
#include "levels/cell.h"

namespace {

// Marks (1) every cell that a flood from start reaches through cells that
// pass enter. The start cell is marked whatever it holds. Walls must close
// the grid (its frame does), so that no neighbour lies outside it.
template <typename Enter>
std::vector<uint8_t> Flood(const uint8_t* grid, size_t width, size_t cellCount, size_t start,
                           Enter enter) {
  std::vector<uint8_t> reached(cellCount, 0);
  std::vector<size_t> queue(cellCount);
  queue[0] = start;
  reached[start] = 1;
  FloodCells(width, queue.data(), 1, [&](size_t next, int64_t) {
    if (reached[next] || !enter(grid[next])) return FloodStep::kPass;
    reached[next] = 1;
    return FloodStep::kEnter;
  });
  return reached;
}

char BoardCharacter(uint8_t cell, bool man) {
  if (man) return HasTarget(cell) ? '+' : '@';
  if (HasBox(cell)) return HasTarget(cell) ? '*' : '$';
  return HasTarget(cell) ? '.' : ' ';
}

// The board as characters, row by row, without line ends.
struct Board {
  std::vector<uint8_t> cells;
  size_t width = 0;
  size_t height = 0;
  bool closed = true;  // the area of step 1 stays off the edge of the level text
};

bool DrawBoard(const c_SokobanLevel& level, bool markManArea, Board* board) {
  if (!level.grid || level.width < 3 || level.height < 3 || level.manPos == -1) return false;
  const size_t width = static_cast<size_t>(level.width);
  const size_t cellCount = width * static_cast<size_t>(level.height);
  const int32_t man = level.ManCell();
  if (static_cast<size_t>(man) >= cellCount || IsWall(level.grid[man])) return false;
  const size_t start = static_cast<size_t>(man);
  const std::vector<uint8_t> area =
      Flood(level.grid, width, cellCount, start, [](uint8_t cell) { return !IsWall(cell); });
  std::vector<uint8_t> manArea;
  if (markManArea) manArea = Flood(level.grid, width, cellCount, start, IsFree);

  size_t top = start / width, bottom = top, left = start % width, right = left;
  for (size_t cell = 0; cell < cellCount; ++cell) {
    if (!area[cell]) continue;
    top = std::min(top, cell / width);
    bottom = std::max(bottom, cell / width);
    left = std::min(left, cell % width);
    right = std::max(right, cell % width);
  }
  board->closed = top > 1 && left > 1 && bottom + 2 < static_cast<size_t>(level.height) &&
                  right + 2 < width;
  // The frame of the grid is wall, so the widened rectangle stays inside it.
  board->width = right - left + 3;
  board->height = bottom - top + 3;
  board->cells.clear();
  for (size_t row = top - 1; row <= bottom + 1; ++row) {
    for (size_t column = left - 1; column <= right + 1; ++column) {
      const size_t cell = row * width + column;
      const bool isMan = markManArea ? manArea[cell] != 0 : cell == start;
      board->cells.push_back(area[cell] ? BoardCharacter(level.grid[cell], isMan) : '#');
    }
  }
  return true;
}

// The board in orientation transform as level text, each row ending in LF.
std::string BoardText(const Board& board, uint32_t transform) {
  std::vector<uint8_t> turned;
  OrientGrid(board.cells.data(), board.width, board.height, transform, &turned);
  const size_t rowLength = (transform & 4) ? board.height : board.width;
  std::string text;
  text.reserve(turned.size() + turned.size() / rowLength);
  for (size_t start = 0; start < turned.size(); start += rowLength) {
    text.append(turned.begin() + start, turned.begin() + start + rowLength);
    text += '\n';
  }
  return text;
}

}  // namespace

std::string IdentityBoard(const c_SokobanLevel& level, bool markManArea) {
  Board board;
  return DrawBoard(level, markManArea, &board) ? BoardText(board, 0) : std::string();
}

std::string LevelIdentity(const c_SokobanLevel& level) {
  if (level.severalMen) return std::string();
  Board board;
  if (!DrawBoard(level, true, &board) || !board.closed) return std::string();
  Md5Digest smallest{};
  for (uint32_t transform = 0; transform < 8; ++transform) {
    const std::string text = BoardText(board, transform);
    const Md5Digest digest = Md5Of(text.data(), text.size());
    if (transform == 0 || memcmp(digest.bytes, smallest.bytes, 8) < 0) smallest = digest;
  }
  return smallest.Hex(8, true);
}
