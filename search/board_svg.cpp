// The SVG picture of a board (see board_svg.h).
#include "search/board_svg.h"

#include <algorithm>
#include <cstdio>

#include "search/html_text.h"

// Each class here names one path that AppendBoardSvg writes. Stroke widths and dash lengths are in
// cell units, because the viewBox makes one unit a cell: .1 is a tenth of a cell. The print rule
// drops only the grey background.
const char kBoardStyle[] =
    "svg.board,svg.sample{display:block;background:#eee}"
    ".fl{fill:#fff}"
    ".w{fill:#4a4a4a}"
    ".t{fill:none;stroke:#000;stroke-width:.1}"
    ".b{fill:#e0c080;stroke:#000;stroke-width:.08}"
    ".bt{fill:#2f6f3f;stroke:#000;stroke-width:.08}"
    ".m{fill:#2050c0;stroke:#000;stroke-width:.06}"
    ".tw{fill:none;stroke:#fff;stroke-width:.08}"
    ".o{fill:none;stroke:#c00000;stroke-width:.1;stroke-dasharray:.15 .1}"
    ".x{fill:#fff;fill-opacity:.7}"
    ".d{fill:none;stroke:#e07000;stroke-width:.14}"
    "svg.sample{outline:1px solid #999}"
    "@media print{svg.board,svg.sample{background:none}}";

namespace {

// A number of the picture: whole cells and hundredths, without trailing
// zeros.
void AppendNumber(double value, std::string* out) {
  // %.2f rounds to hundredths, and the zeros after the point are then stripped. So 4.150 becomes
  // "4.15" and 3.00 becomes "3".
  char text[32];
  snprintf(text, sizeof text, "%.2f", value);
  std::string number = text;
  if (number.find('.') != std::string::npos) {
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
  }
  // A small negative value such as -0.004 prints as "-0.00" and is stripped to "-0", so it is
  // written as "0".
  if (number == "-0") number = "0";
  *out += number;
}

// The path data of the pieces of one class.
class PathData {
 public:
  // A run of count cells from (x, y).
  void Run(int64_t x, int64_t y, int64_t count) {
    // Only the start is absolute; the rest are relative moves, so runs can follow one another in
    // one path's data. For example, x 2, y -1 and count 5 give "M2 -1h5v1h-5z".
    d_ += 'M';
    AppendNumber(static_cast<double>(x), &d_);
    d_ += ' ';
    AppendNumber(static_cast<double>(y), &d_);
    d_ += 'h' + std::to_string(count) + "v1h-" + std::to_string(count) + 'z';
  }
  // A square of side size, centred in cell (x, y).
  void Square(int64_t x, int64_t y, double size) {
    // The margin centres the square: size 0.7 gives margin 0.15, so cell (4, -1) starts at 4.15
    // -0.85.
    const double margin = (1 - size) / 2;
    d_ += 'M';
    AppendNumber(static_cast<double>(x) + margin, &d_);
    d_ += ' ';
    AppendNumber(static_cast<double>(y) + margin, &d_);
    d_ += 'h';
    AppendNumber(size, &d_);
    d_ += 'v';
    AppendNumber(size, &d_);
    d_ += 'h';
    AppendNumber(-size, &d_);
    d_ += 'z';
  }
  // A circle of radius, centred in cell (x, y): two half arcs.
  void Circle(int64_t x, int64_t y, double radius) {
    // The path starts at the circle's left point on the cell's middle row. A half arc (large-arc
    // flag 1, sweep 0) goes to the right point and another comes back. A single arc cannot draw a
    // full circle because its start and end would coincide.
    d_ += 'M';
    AppendNumber(static_cast<double>(x) + 0.5 - radius, &d_);
    d_ += ' ';
    AppendNumber(static_cast<double>(y) + 0.5, &d_);
    std::string arc = "a";
    AppendNumber(radius, &arc);
    arc += ' ';
    AppendNumber(radius, &arc);
    arc += " 0 1 0 ";
    d_ += arc;
    AppendNumber(2 * radius, &d_);
    d_ += " 0" + arc;
    AppendNumber(-2 * radius, &d_);
    d_ += " 0";
  }
  // The path element, when it holds anything.
  void AppendTo(const char* cssClass, std::string* out) const {
    // A kind with no cells writes no element, so the first test's picture has no o or d path.
    if (d_.empty()) return;
    *out += "<path class=\"";
    *out += cssClass;
    *out += "\" d=\"" + d_ + "\"/>";
  }

 private:
  std::string d_;
};

// Runs along the rows of the cells for which take says so.
template <typename Take>
void AddRuns(const PlacedBoard& placed, Take take, PathData* path) {
  // Neighbouring cells of a row for which take holds join into one run, shifted into the frame by
  // placed.left and placed.top. In the test's row, columns 0 to 4 are not outside, so they make
  // one floor run of 5 from x 2.
  const Board& board = placed.board;
  for (int32_t row = 0; row < board.height; ++row) {
    int32_t column = 0;
    while (column < board.width) {
      if (!take(board.At(row, column))) {
        ++column;
        continue;
      }
      int32_t end = column;
      while (end < board.width && take(board.At(row, end))) ++end;
      path->Run(int64_t{placed.left} + column, int64_t{placed.top} + row, end - column);
      column = end;
    }
  }
}

// Writes one pixel attribute, such as width="60".
void AppendDimension(const char* name, int64_t pixels, std::string* out) {
  *out += ' ';
  *out += name;
  *out += "=\"" + std::to_string(pixels) + '"';
}

}  // namespace

int32_t CellPixels(int32_t columns, int32_t rows) {
  // The max with 1 keeps an empty board from dividing by zero.
  const int32_t larger = std::max(std::max(columns, rows), 1);
  // The cell size is 360 over the larger side, kept between 4 and 18. For example, 40 by 10 gives
  // 360 / 40 = 9.
  return std::max(4, std::min(18, 360 / larger));
}

void AppendBoardSvg(const PlacedBoard& placed, const BoardPictureOptions& options,
                    std::string* out) {
  const Board& board = placed.board;
  // firstRow counts only when rowCount is above 0; otherwise the board's own rows from placed.top
  // are drawn. The columns are always the board's own, from placed.left.
  const int32_t firstRow = options.rowCount > 0 ? options.firstRow : placed.top;
  const int32_t rowCount = options.rowCount > 0 ? options.rowCount : board.height;
  const int32_t pixels =
      options.pixels > 0 ? options.pixels : CellPixels(board.width, rowCount);
  *out += "<svg class=\"";
  *out += options.svgClass;
  *out += "\" viewBox=\"" + std::to_string(placed.left) + ' ' + std::to_string(firstRow) + ' ' +
          std::to_string(board.width) + ' ' + std::to_string(rowCount) + '"';
  AppendDimension("width", int64_t{pixels} * board.width, out);
  AppendDimension("height", int64_t{pixels} * rowCount, out);
  *out += " role=\"img\" aria-label=\"";
  AppendHtmlText(options.label, out);
  *out += "\">";
  // The oversize check comes after the header, so even that picture keeps its size and label. The
  // text sits on the first drawn row.
  if (static_cast<int64_t>(board.width) * board.height > kMaxDrawnCells) {
    *out += "<text x=\"" + std::to_string(placed.left) + "\" y=\"" + std::to_string(firstRow + 1) +
            "\" font-size=\"1\">too large to draw</text></svg>";
    return;
  }
  // The paths are appended in a fixed order, and each later one draws over the earlier ones.
  // Pieces lie over floor and walls, the veil lies over the pieces, and the other men and the
  // outlines come after the veil so they are not dimmed.
  PathData floor, walls, targets, boxes, boxesOnTargets, men, innerRings, others, veil, differing;
  // Floor covers every cell that is not outside, walls included; the wall path is then drawn over
  // it.
  AddRuns(placed, [](uint8_t cell) { return (cell & kBoardKindMask) != kBoardOutside; }, &floor);
  AddRuns(placed, [](uint8_t cell) { return (cell & kBoardKindMask) == kBoardWall; }, &walls);
  AddRuns(placed, [](uint8_t cell) { return (cell & kBoardFaded) != 0; }, &veil);
  for (int32_t row = 0; row < board.height; ++row) {
    for (int32_t column = 0; column < board.width; ++column) {
      const uint8_t cell = board.At(row, column);
      // Only floor cells carry pieces, so flags on a wall or outside cell are not drawn.
      if ((cell & kBoardKindMask) != kBoardFloor) continue;
      const int64_t x = int64_t{placed.left} + column;
      const int64_t y = int64_t{placed.top} + row;
      const bool target = (cell & kBoardTarget) != 0;
      // The man wins over a box on the same cell.
      if (cell & kBoardMan) {
        men.Circle(x, y, 0.32);
      } else if (cell & kBoardBox) {
        (target ? boxesOnTargets : boxes).Square(x, y, 0.7);
      } else if (target) {
        targets.Circle(x, y, 0.2);
      }
      // A target under the man or a box shows as a small inner ring instead of the plain target
      // ring.
      if (target && (cell & (kBoardMan | kBoardBox))) innerRings.Circle(x, y, 0.15);
    }
  }
  // Other men and outlined cells are frame cells already, so they are not shifted by placed.
  for (const FrameCell& other : options.otherMen) others.Circle(other.column, other.row, 0.42);
  for (const FrameCell& cell : options.outlined) differing.Square(cell.column, cell.row, 0.88);
  floor.AppendTo("fl", out);
  walls.AppendTo("w", out);
  targets.AppendTo("t", out);
  boxes.AppendTo("b", out);
  boxesOnTargets.AppendTo("bt", out);
  men.AppendTo("m", out);
  innerRings.AppendTo("tw", out);
  veil.AppendTo("x", out);
  others.AppendTo("o", out);
  differing.AppendTo("d", out);
  *out += "</svg>";
}
