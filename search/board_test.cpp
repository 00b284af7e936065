// Boards of drawn levels: what is outside, what the comparison took away
// (dead ends, frozen boxes, decoration, stripped boxes), and a board turned
// into another level's orientation lining up cell for cell.
#include "search/board.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "geometry/examine.h"
#include "tests/drawn_levels.h"

namespace {

using drawn::Rows;

// The board as rows of level text (outside ' ', floor '-'), and the faded
// cells as 'x' in rows of '.'.
Rows Shown(const Board& board) {
  Rows rows;
  for (int32_t row = 0; row < board.height; ++row) {
    std::string text;
    for (int32_t column = 0; column < board.width; ++column) {
      const uint8_t cell = board.At(row, column);
      char c = ' ';
      if ((cell & kBoardKindMask) == kBoardWall) {
        c = '#';
      } else if ((cell & kBoardKindMask) == kBoardFloor) {
        const bool target = (cell & kBoardTarget) != 0;
        c = target ? '.' : '-';
        if (cell & kBoardBox) c = target ? '*' : '$';
        if (cell & kBoardMan) c = target ? '+' : '@';
      }
      text += c;
    }
    rows.push_back(text);
  }
  return rows;
}

Rows Faded(const Board& board) {
  Rows rows;
  for (int32_t row = 0; row < board.height; ++row) {
    std::string text;
    for (int32_t column = 0; column < board.width; ++column) {
      text += (board.At(row, column) & kBoardFaded) ? 'x' : '.';
    }
    rows.push_back(text);
  }
  return rows;
}

Examination ExamineKeeping(const c_SokobanLevel& level, StripMode strip = StripMode::kNone) {
  GeometryOptions options;
  options.stripMode = strip;
  options.keepComparedGrid = true;
  GeometryWorkspace workspace;
  return Examine(level, options, false, &workspace);
}

struct BoardCase {
  const char* name;
  Rows rows;
  StripMode strip;
  bool examined;  // else the board of a level never examined (no man)
  Rows shown;
  Rows faded;
};

void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class MakeBoardTest : public testing::TestWithParam<BoardCase> {};

TEST_P(MakeBoardTest, ShowsTheLevelAndFadesWhatTheComparisonTookAway) {
  const BoardCase& c = GetParam();
  auto level = drawn::Level(c.rows);
  const Board board =
      MakeBoard(*level, c.examined ? ExamineKeeping(*level, c.strip).comparedGrid
                                   : std::vector<uint8_t>());
  EXPECT_EQ(Shown(board), c.shown);
  EXPECT_EQ(Faded(board), c.faded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MakeBoardTest,
    testing::Values(
        // The pocket below the room is a dead end; the walls that only
        // bound it fade with it; the lone wall top right is decoration, and
        // the floor around the level is outside.
        BoardCase{"DeadEndAndDecoration",
                  {"######   #",
                   "#@ $.#    ",
                   "#   ##    ",
                   "## ##     ",
                   " ###      "},
                  StripMode::kNone, true,
                  {"######   #",
                   "#@-$.#    ",
                   "#---##    ",
                   "##-##     ",
                   " ###      "},
                  {".........x",
                   "..........",
                   "..........",
                   "..x.......",
                   ".xxx......"}},
        // The cornered box is frozen and walled up; the man, left in a
        // dead end by it, is walked out and his cell filled: both fade, and
        // so do the walls that touched only them.
        BoardCase{"FrozenBox",
                  {"######",
                   "#$ ..#",
                   "#@ $ #",
                   "######"},
                  StripMode::kNone, true,
                  {"######",
                   "#$-..#",
                   "#@-$-#",
                   "######"},
                  {"x.....",
                   "xx....",
                   "xx....",
                   "x....."}},
        // -b: the boxes were taken off before comparing.
        BoardCase{"StrippedBoxes",
                  {"######",
                   "#@ $.#",
                   "#    #",
                   "######"},
                  StripMode::kBoxes, true,
                  {"######",
                   "#@-$.#",
                   "#----#",
                   "######"},
                  {"......",
                   "...x..",
                   "......",
                   "......"}},
        // Never examined: only the floor reaching the edge is outside.
        BoardCase{"NotExamined",
                  {"  ####",
                   "###$.#",
                   "#    #",
                   "######"},
                  StripMode::kNone, false,
                  {"  ####",
                   "###$.#",
                   "#----#",
                   "######"},
                  {"......",
                   "......",
                   "......",
                   "......"}}),
    [](const testing::TestParamInfo<BoardCase>& info) { return info.param.name; });

TEST(MakeBoardTest, LevelWithoutGridHasNoBoard) {
  c_SokobanLevel level;
  level.tooLarge = true;
  EXPECT_TRUE(MakeBoard(level, {}).cells.empty());
}

// An asymmetric level: each of its eight orientations, turned back into
// it, lies on it cell for cell.
const Rows kAsymmetric = {
    "#######",
    "#@ $ .#",
    "# #   #",
    "#   ###",
    "#####  ",
};

TEST(TurnIntoTest, EveryOrientationTurnsBackOntoTheLevel) {
  auto original = drawn::Level(kAsymmetric);
  const Examination reference = ExamineKeeping(*original);
  const Board referenceBoard = MakeBoard(*original, reference.comparedGrid);
  for (uint32_t transform = 0; transform < 8; ++transform) {
    SCOPED_TRACE(transform);
    auto turned = drawn::Level(drawn::OrientRows(kAsymmetric, transform));
    const Examination exam = ExamineKeeping(*turned);
    ASSERT_EQ(CompareCanonicalForms(exam.form, reference.form), 0);
    const PlacedBoard placed =
        TurnInto(MakeBoard(*turned, exam.comparedGrid), exam.placement, reference.placement,
                 exam.form.normWidth, exam.form.normHeight);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(Shown(placed.board), Shown(referenceBoard));
    EXPECT_EQ(Faded(placed.board), Faded(referenceBoard));
  }
}

// The level with a decoration row above it and two columns left of it,
// turned: placed into the plain level, it starts a row above and two
// columns left of it, and its cells of the level lie on the level's.
TEST(TurnIntoTest, DecorationAndShiftKeepTheCellsInLine) {
  Rows decorated = {"#        "};
  for (const std::string& row : kAsymmetric) decorated.push_back("  " + row);
  auto original = drawn::Level(kAsymmetric);
  const Examination reference = ExamineKeeping(*original);
  const Rows referenceShown = Shown(MakeBoard(*original, reference.comparedGrid));
  for (uint32_t transform = 0; transform < 8; ++transform) {
    SCOPED_TRACE(transform);
    auto turned = drawn::Level(drawn::OrientRows(decorated, transform));
    const Examination exam = ExamineKeeping(*turned);
    const PlacedBoard placed =
        TurnInto(MakeBoard(*turned, exam.comparedGrid), exam.placement, reference.placement,
                 exam.form.normWidth, exam.form.normHeight);
    ASSERT_EQ(placed.top, -1);
    ASSERT_EQ(placed.left, -2);
    const Rows shown = Shown(placed.board);
    EXPECT_EQ(shown[0], "#        ");
    for (size_t row = 0; row < referenceShown.size(); ++row) {
      EXPECT_EQ(shown[row + 1].substr(2), referenceShown[row]);
    }
  }
}

}  // namespace
