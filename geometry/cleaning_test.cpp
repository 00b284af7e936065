// Cleaning of drawn levels: the man's area and the closed test, dead ends
// (with the man walked out and boxes pushed ahead of him), frozen boxes, the
// box and target counts, and the "Cleaned level" message and picture.
#include "geometry/cleaning.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/drawn_levels.h"

namespace {

using drawn::Lines;
using drawn::Rows;

// Cell index of (row, column) of the level text.
int32_t TextCell(const c_SokobanLevel& level, int row, int column) {
  return (row + 1) * level.width + column + 1;
}

struct FloodCase {
  const char* name;
  Rows rows;
  Rows picture;
  bool notClosed;
};

void PrintTo(const FloodCase& c, std::ostream* os) { *os << c.name; }

class FloodManAreaTest : public testing::TestWithParam<FloodCase> {};

TEST_P(FloodManAreaTest, WallsUpWhatTheManCannotReach) {
  const FloodCase& c = GetParam();
  auto level = drawn::Level(c.rows);
  drawn::WorkGrid work(*level);
  EXPECT_EQ(FloodManArea(&work.workspace, work.man, work.cells.data(), true), c.notClosed);
  EXPECT_EQ(drawn::Picture(*level, work.cells.data(), work.man), Lines(c.picture));
  // Without the check the answer is always "closed".
  drawn::WorkGrid again(*level);
  EXPECT_FALSE(FloodManArea(&again.workspace, again.man, again.cells.data(), false));
  EXPECT_EQ(again.cells, work.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FloodManAreaTest,
    testing::Values(
        // Closed by walls inside the text; the floor outside them goes.
        FloodCase{"FloorOutsideTheWalls",
                  {"#  -----", " #######", " #@ $. #", " #######"},
                  {"#XXXXXXX", "X#######", "X#@ $. #", "X#######"},
                  false},
        // Boxes do not stop this flood: past the box lies the open edge.
        FloodCase{"EdgeReachedPastABox",
                  {"#####", "#@$.", "#####"},
                  {"#####", "#@$. ", "#####"},
                  true},
        FloodCase{"ManOnTheFirstRow", {"# @ #", "#   #", "#####"}, {"# @ #", "#   #", "#####"}, true},
        FloodCase{"OtherRoomWithBoxAndTarget",
                  {"#######", "#@ # $#", "#  # .#", "#######"},
                  {"#######", "#@ #XX#", "#  #XX#", "#######"},
                  false}),
    [](const testing::TestParamInfo<FloodCase>& info) { return std::string(info.param.name); });

struct DeadEndCase {
  const char* name;
  Rows rows;
  bool ignoreMan;
  Rows picture;  // with the man where he ends up
  size_t filled;
};

void PrintTo(const DeadEndCase& c, std::ostream* os) { *os << c.name; }

class FillDeadEndsTest : public testing::TestWithParam<DeadEndCase> {};

TEST_P(FillDeadEndsTest, FillsDeadEndsBackToAJunctionOrTarget) {
  const DeadEndCase& c = GetParam();
  auto level = drawn::Level(c.rows);
  drawn::WorkGrid work(*level);
  const int32_t manBefore = work.man;
  EXPECT_EQ(FillDeadEnds(&work.workspace, level->width, work.cells.data(), level->height,
                         c.ignoreMan ? nullptr : &work.man),
            c.filled);
  if (c.ignoreMan) {
    EXPECT_EQ(work.man, manBefore);
  }
  EXPECT_EQ(drawn::Picture(*level, work.cells.data(), c.ignoreMan ? -1 : work.man),
            Lines(c.picture));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FillDeadEndsTest,
    testing::Values(
        // Filled from its closed end on the right: each fill makes the cell
        // on its left (passed already) a dead end, so the sweep repeats.
        DeadEndCase{"CorridorToTheRight",
                    {"########", "#  #####", "#@     #", "#  #####", "########"},
                    false,
                    {"########", "#  #####", "#@ XXXX#", "#  #####", "########"},
                    4},
        DeadEndCase{"CorridorToTheLeft",
                    {"########", "#####  #", "#     @#", "#####  #", "########"},
                    false,
                    {"########", "#####  #", "#XXXX @#", "#####  #", "########"},
                    4},
        DeadEndCase{"StopsAtATarget",
                    {"########", "#  #####", "#@  .  #", "#  #####", "########"},
                    false,
                    {"########", "#  #####", "#@  .XX#", "#  #####", "########"},
                    2},
        DeadEndCase{"TargetAtTheEndKeepsItOpen",
                    {"########", "#  #####", "#@    .#", "#  #####", "########"},
                    false,
                    {"########", "#  #####", "#@    .#", "#  #####", "########"},
                    0},
        DeadEndCase{"ManWalkedOut",
                    {"#######", "#    @#", "#  ####", "#######"},
                    false,
                    {"#######", "# @XXX#", "#  ####", "#######"},
                    3},
        DeadEndCase{"ManPushesABoxAhead",
                    {"########", "#   $ @#", "#  #####", "########"},
                    false,
                    {"########", "#$@XXXX#", "#  #####", "########"},
                    4},
        DeadEndCase{"ManStuckBehindTwoBoxes",
                    {"########", "#   $$@#", "#  #####", "########"},
                    false,
                    {"########", "#   $$@#", "#  #####", "########"},
                    0},
        // A box in a dead end goes with the cell.
        DeadEndCase{"BoxInTheDeadEnd",
                    {"#######", "#@   $#", "#  ####", "#######"},
                    false,
                    {"#######", "#@ XXX#", "#  ####", "#######"},
                    3},
        // The frame around the text is no wall to the dead-end test: the
        // gaps in the outer rows and in the first column are not filled.
        DeadEndCase{"GapsAtTheTextEdgeStayOpen",
                    {"### ###", " @    #", "### ###"},
                    false,
                    {"### ###", " @  XX#", "### ###"},
                    2},
        // An ignored man is not walked out: his cell is filled like any other.
        DeadEndCase{"IgnoredManIsWalledIn",
                    {"#######", "#    @#", "#  ####", "#######"},
                    true,
                    {"#######", "#  XXX#", "#  ####", "#######"},
                    3}),
    [](const testing::TestParamInfo<DeadEndCase>& info) { return std::string(info.param.name); });

struct CleanCase {
  const char* name;
  Rows rows;
  Rows picture;
  int32_t boxCount;
  int32_t targetCount;
};

void PrintTo(const CleanCase& c, std::ostream* os) { *os << c.name; }

class CleanLevelTest : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanLevelTest, WallsFrozenBoxesAndCounts) {
  const CleanCase& c = GetParam();
  auto level = drawn::Level(c.rows);
  drawn::WorkGrid work(*level);
  std::string pictures;
  const CleaningResult result = CleanLevel(&work.workspace, *level, work.cells.data(),
                                           &work.man, false, Picture::kNone, &pictures);
  EXPECT_EQ(pictures, "");
  EXPECT_EQ(drawn::Picture(*level, work.cells.data(), work.man), Lines(c.picture));
  EXPECT_EQ(result.boxCount, c.boxCount);
  EXPECT_EQ(result.targetCount, c.targetCount);
  EXPECT_FALSE(result.notClosed);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CleanLevelTest,
    testing::Values(
        CleanCase{"CornerBox",
                  {"######", "#$   #", "# @  #", "#   .#", "######"},
                  {"######", "#X   #", "# @  #", "#   .#", "######"},
                  0, 1},
        // The first box is cornered; each next one is cornered by the wall
        // just made.
        CleanCase{"RowFromACornerRightwards",
                  {"#######", "#$$$  #", "#  @  #", "#  ...#", "#######"},
                  {"#######", "#XXX  #", "#  @  #", "#  ...#", "#######"},
                  0, 3},
        CleanCase{"RowFromACornerLeftwards",
                  {"#######", "#  $$$#", "#  @  #", "#...  #", "#######"},
                  {"#######", "#  XXX#", "#  @  #", "#...  #", "#######"},
                  0, 3},
        CleanCase{"ColumnFromACornerDownwards",
                  {"######", "#$   #", "#$ @ #", "#   .#", "#  ..#", "######"},
                  {"######", "#X   #", "#X @ #", "#   .#", "#  ..#", "######"},
                  0, 3},
        CleanCase{"TwoBoxesSideBySideAgainstAWall",
                  {"########", "#  $$  #", "#  @   #", "#..    #", "########"},
                  {"########", "#  XX  #", "#  @   #", "#..    #", "########"},
                  0, 2},
        CleanCase{"SquareOfBoxesInOpenFloor",
                  {"########", "#      #", "# $$   #", "# $$ @ #", "#      #", "#....  #",
                   "########"},
                  {"########", "#      #", "# XX   #", "# XX @ #", "#      #", "#....  #",
                   "########"},
                  0, 4},
        // The cornered box, walled, leaves the cell below it a dead end.
        CleanCase{"DeadEndLeftByACorneredBox",
                  {"######", "#$  .#", "#   @#", "######"},
                  {"######", "#X  .#", "#X  @#", "######"},
                  0, 1},
        // Frozen boxes past the eighth column and in the last ones of a
        // wide row.
        CleanCase{"FrozenBoxesAcrossAWideRow",
                  {"###################", "#@      $$       $#", "#              ...#",
                   "###################"},
                  {"###################", "#@      XX       X#", "#              ...#",
                   "###################"},
                  0, 3},
        CleanCase{"FrozenBoxOnTargetGoesWithIt",
                  {"######", "#*   #", "# @$ #", "#   .#", "######"},
                  {"######", "#X   #", "# @$ #", "#   .#", "######"},
                  1, 1},
        CleanCase{"BoxBesideAWallStays",
                  {"#######", "#  $  #", "#  @  #", "#    .#", "#######"},
                  {"#######", "#  $  #", "#  @  #", "#    .#", "#######"},
                  1, 1},
        // The upper box has a wall beside it and a box below, but the lower
        // box is free, so the pair can still move.
        CleanCase{"PairThatCanStillMoveStays",
                  {"########", "#      #", "#      #", "##$    #", "# $  @ #", "#    ..#",
                   "########"},
                  {"########", "#      #", "#      #", "##$    #", "# $  @ #", "#    ..#",
                   "########"},
                  2, 2},
        // A frozen box that is not on a target leaves the counts unequal.
        CleanCase{"FrozenBoxOffTarget",
                  {"######", "#$ $ #", "# @  #", "#  ..#", "######"},
                  {"######", "#X $ #", "# @  #", "#  ..#", "######"},
                  1, 2}),
    [](const testing::TestParamInfo<CleanCase>& info) { return std::string(info.param.name); });

TEST(CleanLevelTest, SetsNotClosedWhenTheManReachesTheEdge) {
  // The frame is not counted as wall by the dead-end filling, so the open
  // end of the upper corridor stays and the man still reaches the edge.
  auto level = drawn::Level({"#####", "#@  ", "#  ##", "#####"});
  drawn::WorkGrid work(*level);
  std::string pictures;
  EXPECT_TRUE(CleanLevel(&work.workspace, *level, work.cells.data(), &work.man, false,
                         Picture::kNone, &pictures)
                  .notClosed);
  EXPECT_EQ(drawn::Picture(*level, work.cells.data(), work.man),
            Lines({"#####", "#@   ", "#  ##", "#####"}));
}

TEST(CleanLevelTest, NotClosedAlsoForAnIgnoredMan) {
  // The ignored man still marks where the flood starts; the answer comes
  // from the first flood, the only one he gets.
  struct ClosedCase {
    Rows rows;
    bool notClosed;
  };
  const ClosedCase cases[] = {
      {{"#####", "#@  ", "#  ##", "#####"}, true},
      {{"#####", "#@  #", "#  ##", "#####"}, false},
  };
  for (const ClosedCase& c : cases) {
    auto level = drawn::Level(c.rows);
    drawn::WorkGrid work(*level);
    std::string pictures;
    EXPECT_EQ(CleanLevel(&work.workspace, *level, work.cells.data(), &work.man, true,
                         Picture::kNone, &pictures)
                  .notClosed,
              c.notClosed)
        << c.rows[1];
  }
}

TEST(CleanLevelTest, WallsOffWhatAFrozenBoxCutsOff) {
  // The box in the corner closes the only way to the room on the right; the
  // room's target then goes with the rest of what the man cannot reach.
  auto level = drawn::Level({"########", "##$  ..#", "#@ #####", "########"});
  drawn::WorkGrid work(*level);
  std::string pictures;
  const CleaningResult result = CleanLevel(&work.workspace, *level, work.cells.data(),
                                           &work.man, false, Picture::kNone, &pictures);
  EXPECT_EQ(drawn::Picture(*level, work.cells.data(), work.man),
            Lines({"########", "##XXXXX#", "#X@#####", "########"}));
  EXPECT_EQ(work.man, TextCell(*level, 2, 2));
  EXPECT_EQ(result.boxCount, 0);
  EXPECT_EQ(result.targetCount, 0);
}

TEST(CleanLevelTest, OneWorkspaceServesLevelsOfAnySizeInTurn) {
  // Larger and smaller, wider and taller grids through the same workspace,
  // each cleaned as with a workspace of its own: nothing left over from the
  // level before may count.
  const Rows levels[] = {
      {"##########", "#  #     #", "#@ $  ## #", "#  ###   #", "#   .    #", "##########"},
      {"###", "#@#", "###"},
      {"############", "#@   $.    #", "############"},
      {"#####", "#@  #", "#$# #", "#.# #", "#   #", "## ##", "#####"},
      {"##########", "#  #     #", "#@ $  ## #", "#  ###   #", "#   .    #", "##########"},
  };
  GeometryWorkspace shared;
  for (const Rows& rows : levels) {
    auto level = drawn::Level(rows);
    drawn::WorkGrid own(*level);
    drawn::WorkGrid reused(*level);
    shared.SetUp(level->width, level->height);
    std::string ownPictures;
    std::string reusedPictures;
    const CleaningResult expected = CleanLevel(&own.workspace, *level, own.cells.data(),
                                               &own.man, false, Picture::kPlain, &ownPictures);
    const CleaningResult got = CleanLevel(&shared, *level, reused.cells.data(), &reused.man,
                                          false, Picture::kPlain, &reusedPictures);
    EXPECT_EQ(reused.cells, own.cells) << rows[1];
    EXPECT_EQ(reused.man, own.man) << rows[1];
    EXPECT_EQ(reusedPictures, ownPictures) << rows[1];
    EXPECT_EQ(got.notClosed, expected.notClosed) << rows[1];
    EXPECT_EQ(got.boxCount, expected.boxCount) << rows[1];
    EXPECT_EQ(got.targetCount, expected.targetCount) << rows[1];
  }
}

struct MessageCase {
  const char* name;
  Rows rows;
  Picture cleanedPrint;
  bool ignoreMan;
  std::string pictures;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class CleanedMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(CleanedMessageTest, DrawnOnceForAPassThatChangedSomething) {
  const MessageCase& c = GetParam();
  auto level = drawn::Level(c.rows, 4);
  level->firstLine = 10;
  level->lastLine = 14;
  drawn::WorkGrid work(*level);
  std::string pictures;
  CleanLevel(&work.workspace, *level, work.cells.data(), &work.man, c.ignoreMan, c.cleanedPrint,
             &pictures);
  EXPECT_EQ(pictures, c.pictures);
}

const Rows kCornerBox = {"######", "#$   #", "# @  #", "#   .#", "######"};

INSTANTIATE_TEST_SUITE_P(
    Levels, CleanedMessageTest,
    testing::Values(
        MessageCase{"AddedWallsMarked", kCornerBox, Picture::kAddedWallsMarked, false,
                    "Cleaned level 4 (10 - 14), number of boxes changed to walls = 1, "
                    "extra walls 0\n" +
                        Lines({"######", "#X   #", "# @  #", "#   .#", "######"})},
        MessageCase{"AddedWallsPlain", kCornerBox, Picture::kPlain, false,
                    "Cleaned level 4 (10 - 14), number of boxes changed to walls = 1, "
                    "extra walls 0\n" +
                        Lines({"######", "##   #", "# @  #", "#   .#", "######"})},
        MessageCase{"DeadEndsCountAsExtraWalls",
                    {"#######", "#@   $#", "#  ####", "#######"},
                    Picture::kAddedWallsMarked, false,
                    "Cleaned level 4 (10 - 14), number of boxes changed to walls = 0, "
                    "extra walls 3\n" +
                        Lines({"#######", "#@ XXX#", "#  ####", "#######"})},
        MessageCase{"NothingForAnIgnoredMan", kCornerBox, Picture::kAddedWallsMarked, true, ""},
        MessageCase{"NothingWhenNothingChanged",
                    {"#####", "#@$.#", "# $.#", "#   #", "#####"}, Picture::kAddedWallsMarked,
                    false, ""},
        MessageCase{"NothingWithoutTheSetting", kCornerBox, Picture::kNone, false, ""}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

}  // namespace
