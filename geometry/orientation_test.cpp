// The eight orientations of a grid and the man's index in each, worked by
// hand on a 3 x 2 grid whose cells are all different.
#include "geometry/orientation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct OrientationCase {
  uint32_t transform;
  const char* grid;  // the oriented grid, row by row
  int64_t man;       // index of the man, who stands on cell 'd'
};

// The case's name where a failing test names its parameter.
void PrintTo(const OrientationCase& c, std::ostream* os) { *os << "transform " << c.transform; }

class OrientationTest : public testing::TestWithParam<OrientationCase> {};

// T is   a b c     (3 wide, 2 high; the man on d: row 1, column 0)
//        d e f
TEST_P(OrientationTest, MovesCellsAndManAlike) {
  const std::string t = "abcdef";
  std::vector<uint8_t> out;
  OrientGrid(reinterpret_cast<const uint8_t*>(t.data()), 3, 2, GetParam().transform, &out);
  EXPECT_EQ(std::string(out.begin(), out.end()), GetParam().grid);
  const int64_t man = OrientedPosition(1, 0, 3, 2, GetParam().transform);
  EXPECT_EQ(man, GetParam().man);
  ASSERT_GE(man, 0);
  ASSERT_LT(man, 6);
  EXPECT_EQ(out[man], 'd');
}

INSTANTIATE_TEST_SUITE_P(
    AllEight, OrientationTest,
    testing::Values(OrientationCase{0, "abcdef", 3},   // unchanged
                    OrientationCase{1, "defabc", 0},   // rows reversed
                    OrientationCase{2, "cbafed", 5},   // columns reversed
                    OrientationCase{3, "fedcba", 2},   // half turn
                    OrientationCase{4, "adbecf", 1},   // transposed: ad / be / cf
                    OrientationCase{5, "cfbead", 5},   // quarter turn against the clock
                    OrientationCase{6, "daebfc", 0},   // quarter turn with the clock
                    OrientationCase{7, "fcebda", 4}),  // the other diagonal
    [](const testing::TestParamInfo<OrientationCase>& info) {
      return "Transform" + std::to_string(info.param.transform);
    });

TEST(OrientedPositionTest, CarriesCellsOutsideTheGridAlong) {
  // A man left of a 3 x 2 grid (column -1) stays left of it after a
  // transposition: row -1 of the 2 x 3 result.
  EXPECT_EQ(OrientedPosition(0, -1, 3, 2, 4), -2);
  EXPECT_EQ(OrientedPosition(0, -1, 3, 2, 0), -1);
}

}  // namespace
