// The level identity: the published test vector, the boards drawn for it
// (man's area, trimming, decoration, open levels), which changes keep the
// identity and which do not, and levels that have none.
#include "geometry/level_identity.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "base/md5.h"
#include "tests/drawn_levels.h"

namespace {

using drawn::Lines;
using drawn::Rows;

std::string IdentityOf(const Rows& rows) { return LevelIdentity(*drawn::Level(rows)); }

const Rows kVector = {
    "###########",
    "##### *. ##",
    "####  @# ##",
    "#  $.$#####",
    "#   #  $ .#",
    "##### $  .#",
    "###########",
};
constexpr char kVectorIdentity[] = "1674E2D1AC70B61C";

TEST(LevelIdentityTest, TestVector) {
  auto level = drawn::Level(kVector);
  const std::string drawnBoard = IdentityBoard(*level, false);
  EXPECT_EQ(drawnBoard, Lines(kVector));
  EXPECT_EQ(Md5Of(drawnBoard.data(), drawnBoard.size()).Hex(8, true), "4C58C6973860C790");
  EXPECT_EQ(IdentityBoard(*level, true), Lines({
                                             "###########",
                                             "#####@*. ##",
                                             "####@@@# ##",
                                             "#  $+$#####",
                                             "#   #  $ .#",
                                             "##### $  .#",
                                             "###########",
                                         }));
  EXPECT_EQ(LevelIdentity(*level), kVectorIdentity);
}

TEST(LevelIdentityTest, TestVectorInEveryOrientation) {
  for (uint32_t t = 0; t < 8; ++t) {
    EXPECT_EQ(IdentityOf(drawn::OrientRows(kVector, t)), kVectorIdentity) << "orientation " << t;
  }
}

TEST(LevelIdentityTest, IgnoreTheManMarkIsNotLookedAt) {
  auto level = drawn::Level(kVector);
  level->manPos |= INT32_MIN;
  EXPECT_EQ(LevelIdentity(*level), kVectorIdentity);
}

struct BoardCase {
  const char* name;
  Rows rows;
  Rows board;  // with the man's area marked
};

void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class IdentityBoardTest : public testing::TestWithParam<BoardCase> {};

TEST_P(IdentityBoardTest, ManAreaTrimmedAndMarked) {
  const BoardCase& c = GetParam();
  EXPECT_EQ(IdentityBoard(*drawn::Level(c.rows), true), Lines(c.board));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, IdentityBoardTest,
    testing::Values(
        BoardCase{"ManAlone", {"###", "#@#", "###"}, {"###", "#@#", "###"}},
        // Floor, boxes, targets and walls outside go; the box stops the
        // marking of the man's cells but not the area.
        BoardCase{"DecorationOutsideTheWalls",
                  {"#  $  .", " #####", " #@$.#", " #####", "$$ ##"},
                  {"#####", "#@$.#", "#####"}},
        BoardCase{"ReachableTargetsShowTheManOnThem",
                  {"######", "#@  .#", "# $ .#", "#  $ #", "######"},
                  {"######", "#@@@+#", "#@$@+#", "#@@$@#", "######"}},
        BoardCase{"ManOnATargetBesideABoxOnATarget",
                  {"#####", "#+*.#", "#####"},
                  {"#####", "#+*.#", "#####"}},
        // A floor pocket that the man cannot reach is drawn as wall.
        BoardCase{"SealedPocketBecomesWall",
                  {"#######", "#@  $.#", "# ### #", "# # # #", "# ### #", "#     #", "#######"},
                  {"#######", "#@@@$+#", "#@###@#", "#@###@#", "#@###@#", "#@@@@@#", "#######"}},
        // The man walks off the text on the right: the board is closed by
        // the wall beyond the text.
        BoardCase{"OpenLevelIsClosedBeyondItsText",
                  {"#####", "#@ $.", "#####"},
                  {"######", "#@@$.#", "######"}},
        BoardCase{"OpenTopRow",
                  {"# @ #", "#   #", "#####"},
                  {"#####", "#@@@#", "#@@@#", "#####"}}),
    [](const testing::TestParamInfo<BoardCase>& info) { return std::string(info.param.name); });

struct PairCase {
  const char* name;
  Rows a;
  Rows b;
  bool same;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class IdentityPairTest : public testing::TestWithParam<PairCase> {};

TEST_P(IdentityPairTest, SameIdentityOnlyForTheSameLevel) {
  const PairCase& c = GetParam();
  const std::string a = IdentityOf(c.a);
  const std::string b = IdentityOf(c.b);
  ASSERT_EQ(a.size(), 16u);
  EXPECT_EQ(a == b, c.same) << a << " " << b;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, IdentityPairTest,
    testing::Values(
        PairCase{"ManElsewhereInHisArea",
                 {"######", "#@  .#", "# $  #", "######"},
                 {"######", "#   .#", "# $ @#", "######"},
                 true},
        PairCase{"ShiftedAndDecorated",
                 {"######", "#@  .#", "# $  #", "######"},
                 {"  $", "# ######  .", "# #@  .# $", "# # $  #", "  ######", "#"},
                 true},
        PairCase{"ManOnTheOtherSideOfABox",
                 {"#########", "#@  $  .#", "#########"},
                 {"#########", "#   $ @.#", "#########"},
                 false},
        PairCase{"BoxMoved",
                 {"#########", "#@  $  .#", "#########"},
                 {"#########", "#@   $ .#", "#########"},
                 false},
        PairCase{"TargetMoved",
                 {"######", "#@  .#", "# $  #", "######"},
                 {"######", "#@   #", "# $ .#", "######"},
                 false}),
    [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// An identity only where the level has one man and is closed; a level
// open through a box or with a second man would otherwise be given the
// identity of another level.
struct HasIdentityCase {
  const char* name;
  Rows rows;
  bool has;
};

void PrintTo(const HasIdentityCase& c, std::ostream* os) { *os << c.name; }

class HasIdentityTest : public testing::TestWithParam<HasIdentityCase> {};

TEST_P(HasIdentityTest, OnlyOneManInAClosedLevel) {
  const HasIdentityCase& c = GetParam();
  const std::string identity = IdentityOf(c.rows);
  EXPECT_EQ(identity.size(), c.has ? 16u : 0u) << identity;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HasIdentityTest,
    testing::Values(
        HasIdentityCase{"OneMan", {"######", "#@$ .#", "######"}, true},
        HasIdentityCase{"OneManBoxesAtTheWall", {"#######", "#@ $$.#", "#   ..#", "#######"},
                        true},
        HasIdentityCase{"TwoMen", {"######", "#@$ .#", "#@   #", "######"}, false},
        HasIdentityCase{"TwoMenInOneRow", {"######", "#@$@.#", "######"}, false},
        HasIdentityCase{"ManOnTargetAndMan", {"######", "#+$ @#", "#   .#", "######"}, false},
        HasIdentityCase{"NoMan", {"######", "# $ .#", "######"}, false},
        // The man's own area is closed by the box; past it the text ends.
        HasIdentityCase{"OpenThroughABox", {"#####", "#@ .$", "#####"}, false},
        HasIdentityCase{"OpenThroughABoxOnTop", {"## ##", "# $ #", "#@ .#", "#####"}, false},
        HasIdentityCase{"OpenThroughFloor", {"#####", "#@$. ", "#####"}, false},
        HasIdentityCase{"OpenAtAShortRow", {"#####", "#@$.", "#####"}, false}),
    [](const testing::TestParamInfo<HasIdentityCase>& info) {
      return std::string(info.param.name);
    });

TEST(LevelIdentityTest, NoneWithoutManOrGrid) {
  auto noMan = drawn::Level({"#####", "# $.#", "#####"});
  EXPECT_EQ(LevelIdentity(*noMan), "");
  EXPECT_EQ(IdentityBoard(*noMan, false), "");
  c_SokobanLevel tooLarge;  // no grid, as the builder leaves an oversized level
  tooLarge.width = 5;
  tooLarge.height = 5;
  tooLarge.manPos = -1;
  tooLarge.tooLarge = true;
  EXPECT_EQ(LevelIdentity(tooLarge), "");
}

}  // namespace
