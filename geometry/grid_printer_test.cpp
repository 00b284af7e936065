// Pictures of grids: the character of every kind of cell, the man, added
// walls with and without marking, and the refusal of a grid without interior.
#include "geometry/grid_printer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/drawn_levels.h"

namespace {

std::string Drawn(int32_t width, int32_t height, const uint8_t* grid, int64_t manColumn,
                  int64_t manRow, bool markAddedWalls) {
  std::string text;
  DrawGrid(width, height, grid, manColumn, manRow, markAddedWalls, &text);
  return text;
}

// 7 x 4 with its frame; interior:  wall box target box-on-target floor
//                                  added-wall floor target wall added-wall
const std::vector<uint8_t> kGrid = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0x01, 0x20, 0x40, 0x60, 0x00, 0xFF,
    0xFF, 0x1E, 0x00, 0x40, 0x01, 0x1E, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

struct PictureCase {
  const char* name;
  int manColumn;
  int manRow;
  bool markAddedWalls;
  const char* picture;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class DrawGridTest : public testing::TestWithParam<PictureCase> {};

TEST_P(DrawGridTest, DrawsTheInteriorAsLevelText) {
  const PictureCase& c = GetParam();
  EXPECT_EQ(Drawn(7, 4, kGrid.data(), c.manColumn, c.manRow, c.markAddedWalls),
            c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, DrawGridTest,
    testing::Values(PictureCase{"ManOnFloor", 2, 2, false, "#$.* \n#@.##\n"},
                    PictureCase{"ManOnTarget", 3, 2, false, "#$.* \n# +##\n"},
                    PictureCase{"AddedWallsMarked", 2, 2, true, "#$.* \nX@.#X\n"},
                    PictureCase{"ManOffTheGrid", -1, -1, true, "#$.* \nX .#X\n"}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(DrawGridTest, RefusesAGridWithoutInterior) {
  EXPECT_EQ(Drawn(2, 5, kGrid.data(), 0, 0, false),
            "invalid level xsz 2, ysz 5");
  EXPECT_EQ(Drawn(7, 2, kGrid.data(), 0, 0, false),
            "invalid level xsz 7, ysz 2");
}

}  // namespace
