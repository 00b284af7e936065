// The SVG picture of a board: one path per kind of thing, runs along the
// rows, the rows asked for, and the marks of another man.
#include "search/board_svg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row: wall, the man on a target, a box, a box on a target, a faded
// target, outside.
PlacedBoard Row() {
  PlacedBoard placed;
  // The negative top and left of 2 make every drawn coordinate show the frame offset.
  placed.top = -1;
  placed.left = 2;
  placed.board.width = 6;
  placed.board.height = 1;
  placed.board.cells = {kBoardWall,
                        kBoardFloor | kBoardMan | kBoardTarget,
                        kBoardFloor | kBoardBox,
                        kBoardFloor | kBoardBox | kBoardTarget,
                        kBoardFloor | kBoardTarget | kBoardFaded,
                        kBoardOutside};
  return placed;
}

TEST(BoardSvgTest, DrawsEachKindAsOnePathInTheFrame) {
  BoardPictureOptions options;
  options.pixels = 10;
  options.label = "a <row>";
  std::string svg;
  AppendBoardSvg(Row(), options, &svg);
  // The svg is 10 pixels a cell times 6 columns, so 60 wide. The faded target at x 6 still gets
  // its target ring and is veiled. The outside cell at x 7 falls outside the floor run, which is
  // h5.
  EXPECT_EQ(svg,
            "<svg class=\"board\" viewBox=\"2 -1 6 1\" width=\"60\" height=\"10\" role=\"img\" "
            "aria-label=\"a &lt;row&gt;\">"
            "<path class=\"fl\" d=\"M2 -1h5v1h-5z\"/>"
            "<path class=\"w\" d=\"M2 -1h1v1h-1z\"/>"
            "<path class=\"t\" d=\"M6.3 -0.5a0.2 0.2 0 1 0 0.4 0a0.2 0.2 0 1 0 -0.4 0\"/>"
            "<path class=\"b\" d=\"M4.15 -0.85h0.7v0.7h-0.7z\"/>"
            "<path class=\"bt\" d=\"M5.15 -0.85h0.7v0.7h-0.7z\"/>"
            "<path class=\"m\" d=\"M3.18 -0.5a0.32 0.32 0 1 0 0.64 0a0.32 0.32 0 1 0 -0.64 0\"/>"
            "<path class=\"tw\" d=\"M3.35 -0.5a0.15 0.15 0 1 0 0.3 0a0.15 0.15 0 1 0 -0.3 0"
            "M5.35 -0.5a0.15 0.15 0 1 0 0.3 0a0.15 0.15 0 1 0 -0.3 0\"/>"
            "<path class=\"x\" d=\"M6 -1h1v1h-1z\"/>"
            "</svg>");
}

TEST(BoardSvgTest, DrawsTheRowsAskedForAndMarksOtherMenAndDifferingCells) {
  BoardPictureOptions options;
  options.firstRow = -3;
  // These rows replace the board's single row in the viewBox, so the height is 4 times 5, which is
  // 20.
  options.rowCount = 4;
  options.pixels = 5;
  options.otherMen.push_back(FrameCell{-2, 4});
  options.outlined = {FrameCell{-1, 3}, FrameCell{-2, 6}};
  std::string svg;
  AppendBoardSvg(Row(), options, &svg);
  EXPECT_NE(svg.find("viewBox=\"2 -3 6 4\" width=\"30\" height=\"20\""), std::string::npos);
  // The other man at row -2, column 4 starts at 4 + 0.5 - 0.42 = 4.08, on y -1.5.
  EXPECT_NE(svg.find("<path class=\"o\" d=\"M4.08 -1.5a0.42"), std::string::npos);
  // The outlines come last, after the other men's rings, in the order given.
  EXPECT_NE(svg.find("<path class=\"d\" d=\"M3.06 -0.94h0.88v0.88h-0.88z"
                     "M6.06 -1.94h0.88v0.88h-0.88z\"/></svg>"),
            std::string::npos)
      << svg;
}

TEST(BoardSvgTest, CellsShrinkForLargeBoards) {
  // 5 by 5 gives 72, which is held down to 18. 1000 columns give 0, which is raised to 4.
  EXPECT_EQ(CellPixels(5, 5), 18);
  EXPECT_EQ(CellPixels(40, 10), 9);
  EXPECT_EQ(CellPixels(1000, 3), 4);
}

}  // namespace
