// The man's walking distance between two cells of a level as read.
#include "geometry/man_distance.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "geometry/examine.h"
#include "tests/drawn_levels.h"

namespace {

using drawn::Rows;

// One walk: text coordinates for start and target, a negative start row meaning the man, and the
// expected moves, -1 for no walk.
struct DistanceCase {
  const char* name;
  Rows rows;
  int startRow, startColumn;  // -1: the man
  int targetRow, targetColumn;
  int32_t moves;
};

void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }

class ManDistanceTest : public testing::TestWithParam<DistanceCase> {};

// The +1s step over the border around the drawn rows.
int32_t TextCell(const c_SokobanLevel& level, int row, int column) {
  return (row + 1) * level.width + column + 1;
}

TEST_P(ManDistanceTest, CountsTheMovesOfTheShortestWalk) {
  const DistanceCase& c = GetParam();
  auto level = drawn::Level(c.rows);
  const int32_t start =
      c.startRow < 0 ? level->manPos : TextCell(*level, c.startRow, c.startColumn);
  // ManDistance sizes the workspace to the level itself whenever a walk is needed.
  GeometryWorkspace workspace;
  EXPECT_EQ(
      ManDistance(*level, start, TextCell(*level, c.targetRow, c.targetColumn), &workspace),
      c.moves);
}

const Rows kDoorway = {"#######", "#@ #  #", "#  $  #", "#######"};
const Rows kLoop = {"#######", "#@    #", "# ### #", "#     #", "#######"};

INSTANTIATE_TEST_SUITE_P(
    Walks, ManDistanceTest,
    testing::Values(DistanceCase{"StartIsTarget", kDoorway, -1, 0, 1, 1, 0},
                    DistanceCase{"Neighbour", kDoorway, -1, 0, 1, 2, 1},
                    DistanceCase{"TwoMoves", kDoorway, -1, 0, 2, 2, 2},
                    DistanceCase{"BoxOnTheOnlyPath", kDoorway, -1, 0, 1, 5, -1},
                    DistanceCase{"TargetHoldsABox", kDoorway, -1, 0, 2, 3, -1},
                    DistanceCase{"TargetIsAWall", kDoorway, -1, 0, 1, 3, -1},
                    DistanceCase{"StartHoldsABox", kDoorway, 2, 3, 1, 2, -1},
                    DistanceCase{"FrameCell", kDoorway, -1, 0, -1, 0, -1},
                    DistanceCase{"AroundTheBlock", kLoop, -1, 0, 3, 3, 4},
                    DistanceCase{"FarCorner", kLoop, -1, 0, 3, 5, 6},
                    DistanceCase{"BackFromTheFarCorner", kLoop, 3, 5, 1, 1, 6}),
    [](const testing::TestParamInfo<DistanceCase>& info) { return std::string(info.param.name); });

TEST(ManDistanceTest, GivesMinusOneOutsideTheGridOrWithoutOne) {
  auto level = drawn::Level(kDoorway);
  const int32_t cells = level->width * level->height;
  // One workspace serves every call, and each rejection here returns before the workspace is set
  // up.
  GeometryWorkspace workspace;
  EXPECT_EQ(ManDistance(*level, -1, level->manPos, &workspace), -1);
  EXPECT_EQ(ManDistance(*level, level->manPos, cells, &workspace), -1);
  EXPECT_EQ(ManDistance(*level, cells + 5, level->manPos, &workspace), -1);
  EXPECT_EQ(ManDistance(*level, level->manPos, INT32_MAX, &workspace), -1);
  c_SokobanLevel empty;
  // Start equals target, so a usable cell would give 0. The -1 can only come from the grid and
  // bounds checks, which run before that shortcut.
  EXPECT_EQ(ManDistance(empty, 0, 0, &workspace), -1);
}

TEST(ManDistanceTest, WalksTheGridAsReadNotTheCleanedOne) {
  // Cleaning fills the dead-end corridor; the walk still goes through it,
  // also in a workspace that has just held the cleaning.
  auto level = drawn::Level({"#######", "#@    #", "#  ####", "#######"});
  GeometryWorkspace workspace;
  // Examine leaves the cleaned grid in the workspace. ManDistance copies the level's own grid over
  // it before walking, so the corridor still counts as open.
  Examine(*level, GeometryOptions(), false, &workspace);
  EXPECT_EQ(ManDistance(*level, level->manPos, TextCell(*level, 1, 5), &workspace), 4);
}

}  // namespace
