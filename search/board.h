// Board: a level as a report draws it. Each cell of the level text (the
// frame left out) says what it shows (outside the level, wall or floor,
// and a box, a target or the man on it) and whether the comparison took it
// away: walled up or cleared by cleaning or by the compare mode, or a wall
// that bounds nothing compared (decoration). So a reader sees why two
// boards that look different are the same.
//
// Two levels whose canonical forms are equal are laid one over the other by
// their placements (canonical_form.h): TurnInto turns and mirrors a board
// into the orientation of the other level and gives where it lies in that
// level's rows and columns, so that the cells the forms share line up.
// Two levels found similar (match.h) lie one over the other the same way
// once the one's canonical grid is turned by the orientation that lays it
// on the other's: TurnOnto.
#ifndef SOKOTWIN_SEARCH_BOARD_H_
#define SOKOTWIN_SEARCH_BOARD_H_

#include <cstdint>
#include <vector>

#include "geometry/canonical_form.h"
#include "levels/level.h"

// A board cell: the kind in the low two bits, then the flags.
constexpr uint8_t kBoardOutside = 0;  // nothing is drawn
constexpr uint8_t kBoardWall = 1;
constexpr uint8_t kBoardFloor = 2;
constexpr uint8_t kBoardKindMask = 3;
constexpr uint8_t kBoardBox = 4;
constexpr uint8_t kBoardTarget = 8;
constexpr uint8_t kBoardMan = 16;
constexpr uint8_t kBoardFaded = 32;  // taken away before the comparison

struct Board {
  int32_t width = 0;   // columns of the level text
  int32_t height = 0;  // rows of the level text
  std::vector<uint8_t> cells;  // row by row

  uint8_t At(int32_t row, int32_t column) const {
    return cells[static_cast<size_t>(row) * static_cast<size_t>(width) +
                 static_cast<size_t>(column)];
  }
};

// The board of a level as read. comparedGrid is the level's grid as it was
// compared (Examination::comparedGrid): what differs from the level is
// faded, and floor that the comparison walled up and that reaches the edge
// of the text is outside. Without it (empty: a level never examined) only
// floor reaching the edge is outside and nothing is faded. An empty board
// for a level without grid.
Board MakeBoard(const c_SokobanLevel& level, const std::vector<uint8_t>& comparedGrid);

// A board in another level's rows and columns: its top left cell stands at
// (top, left) there, which may lie outside that level's text.
struct PlacedBoard {
  int32_t top = 0;
  int32_t left = 0;
  Board board;
};

// The board turned and mirrored into the orientation of another level with
// the same canonical form (normWidth x normHeight): from places the form on
// this board's level, to on the other level.
PlacedBoard TurnInto(const Board& board, const Placement& from, const Placement& to,
                     int32_t normWidth, int32_t normHeight);

// A canonical grid's width and height and the placement of it on a level.
struct PlacedForm {
  Placement placement;
  int32_t normWidth = 0;
  int32_t normHeight = 0;
};

// The board turned and mirrored into the orientation of a level whose
// canonical grid (to) is the board's (from) turned by orientation
// (orientation.h numbers), as a similar match gives it.
PlacedBoard TurnOnto(const Board& board, const PlacedForm& from, uint32_t orientation,
                     const PlacedForm& to);

// The text cell (row, column) of a level where cell index of its canonical
// grid (row by row) lies.
void CanonicalCellOnLevel(int32_t index, const PlacedForm& form, int32_t* row, int32_t* column);

#endif  // SOKOTWIN_SEARCH_BOARD_H_
