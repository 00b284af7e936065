// The picture of a board as an inline SVG element, small enough that a
// report holds thousands: each kind of thing is one path of all its cells
// (walls and floor as runs along the rows), styled by class from the page's
// style sheet (BoardStyle), so that the page decides colours and a black and
// white print still tells them apart:
//   fl  floor (every cell of the level that is not outside)
//   w   wall
//   t   target (a ring)            b   box (a square)
//   bt  box on a target (dark)     m   the man (a disk)
//   tw  the ring of a target under a box or the man
//   o   where another board's man stands (a dashed ring)
//   x   what the comparison took away (a pale veil over it)
//   d   a cell that differs from a similar board (a thick outline)
// Coordinates are the cells of the frame the board was placed in (see
// board.h): one unit a cell, so that boards placed in the same frame and
// drawn over the same rows line up.
#ifndef SOKOTWIN_SEARCH_BOARD_SVG_H_
#define SOKOTWIN_SEARCH_BOARD_SVG_H_

#include <cstdint>
#include <string>
#include <vector>

#include "search/board.h"

// A cell of the frame (row, column).
struct FrameCell {
  int32_t row = 0;
  int32_t column = 0;
};

// What a picture shows besides the board.
struct BoardPictureOptions {
  const char* svgClass = "board";
  // The rows drawn: firstRow and rowCount; rowCount 0 draws the board's own.
  int32_t firstRow = 0;
  int32_t rowCount = 0;
  // Pixels per cell; 0: CellPixels of the board's columns and the rows.
  int32_t pixels = 0;
  // Where other men stand, marked as dashed rings.
  std::vector<FrameCell> otherMen;
  // Cells outlined as differing from another board.
  std::vector<FrameCell> outlined;
  // Text for readers that do not see the picture.
  std::string label;
};

// Boards with more cells than this are not drawn (their picture says so).
constexpr int64_t kMaxDrawnCells = 250000;

// Pixels per cell for a board of this many columns and rows: large for
// small boards, down to a few for the largest.
int32_t CellPixels(int32_t columns, int32_t rows);

// Appends the svg element of the placed board.
void AppendBoardSvg(const PlacedBoard& placed, const BoardPictureOptions& options,
                    std::string* out);

// The style sheet rules of the classes above.
extern const char kBoardStyle[];

#endif  // SOKOTWIN_SEARCH_BOARD_SVG_H_
