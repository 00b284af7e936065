// Internal-wall removal: thin walls between open cells, wall blocks not
// connected to the outer wall, and what stays.
#include "geometry/internal_walls.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/drawn_levels.h"

namespace {

using drawn::Lines;
using drawn::Rows;

struct InternalWallsCase {
  const char* name;
  Rows rows;
  Rows picture;
};

void PrintTo(const InternalWallsCase& c, std::ostream* os) { *os << c.name; }

class RemoveInternalWallsTest : public testing::TestWithParam<InternalWallsCase> {};

TEST_P(RemoveInternalWallsTest, OpensWallsInsideThePlayingArea) {
  const InternalWallsCase& c = GetParam();
  auto level = drawn::Level(c.rows);
  drawn::WorkGrid work(*level);
  RemoveInternalWalls(&work.workspace, work.cells.data(), level->width, level->height);
  EXPECT_EQ(drawn::Picture(*level, work.cells.data(), work.man), Lines(c.picture));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RemoveInternalWallsTest,
    testing::Values(
        InternalWallsCase{"ThinWallBetweenFloors",
                          {"#######", "#@ # .#", "#  $  #", "#######"},
                          {"#######", "#@   .#", "#  $  #", "#######"}},
        // Two cells thick, and not touching the outer wall.
        InternalWallsCase{"FreeStandingBlock",
                          {"########", "#@     #", "# ##   #", "# ##  .#", "#   $  #", "########"},
                          {"########", "#@     #", "#      #", "#     .#", "#   $  #", "########"}},
        InternalWallsCase{"ThickSpurOnTheOuterWallStays",
                          {"########", "#@ ##  #", "#  ## .#", "#   $  #", "########"},
                          {"########", "#@ ##  #", "#  ## .#", "#   $  #", "########"}},
        // Thinning reads the walls as already thinned: the left wall of the
        // pair goes first (open above and below), and then the right one is
        // open on both sides, though it stands on a block of the outer wall.
        InternalWallsCase{"ThinningSeesWallsAlreadyGone",
                          {"########", "#@     #", "# ##   #", "#  ##  #", "#  ## .#", "########"},
                          {"########", "#@     #", "#      #", "#  ##  #", "#  ## .#", "########"}},
        InternalWallsCase{"OuterWallsStay",
                          {"#####", "#@$.#", "#####"},
                          {"#####", "#@$.#", "#####"}}),
    [](const testing::TestParamInfo<InternalWallsCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
