// The similarity of two canonical grids: the limit and the percentage,
// the boundary of the limit in each orientation, sizes that cannot be laid
// on each other, the man's area, and the same answer both ways round.
#include "geometry/similarity.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "geometry/orientation.h"
#include "levels/cell.h"
#include "tests/drawn_levels.h"

namespace {

using drawn::Rows;

// A board drawn as rows of the canonical grid: '#' wall, ' ' floor, '$'
// box, '.' target, '*' box on target, '@' or '+' the man (counted when
// withMan).
SimilarBoard Board(const Rows& rows, bool withMan = true) {
  SimilarBoard board;
  board.height = static_cast<int32_t>(rows.size());
  board.width = static_cast<int32_t>(rows[0].size());
  for (const std::string& row : rows) {
    for (char c : row) {
      if ((c == '@' || c == '+') && withMan) board.man = static_cast<int32_t>(board.cells.size());
      switch (c) {
        case '#': board.cells.push_back(kTextWall); break;
        case '$': board.cells.push_back(kBox); break;
        case '.': case '+': board.cells.push_back(kTarget); break;
        case '*': board.cells.push_back(kBox | kTarget); break;
        default: board.cells.push_back(kFloor); break;
      }
    }
  }
  return board;
}

// The board turned by orientation (orientation.h), its man carried along.
SimilarBoard Turned(const SimilarBoard& board, uint32_t orientation) {
  SimilarBoard turned;
  const size_t width = static_cast<size_t>(board.width);
  const size_t height = static_cast<size_t>(board.height);
  OrientGrid(board.cells.data(), width, height, orientation, &turned.cells);
  const bool transposed = (orientation & 4) != 0;
  turned.width = transposed ? board.height : board.width;
  turned.height = transposed ? board.width : board.height;
  if (board.man >= 0) {
    turned.man = static_cast<int32_t>(OrientedPosition(board.man / board.width,
                                                       board.man % board.width, width, height,
                                                       orientation));
  }
  return turned;
}

TEST(SimilarityTest, LimitAndPercentRoundDown) {
  struct Case {
    int32_t cells, percent, limit;
  };
  const Case cases[] = {{100, 85, 15}, {99, 85, 14}, {20, 85, 3}, {20, 90, 2},
                        {35, 85, 5},   {7, 85, 1},   {6, 85, 0},  {64, 50, 32}, {64, 99, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(DifferenceLimit(c.cells, c.percent), c.limit) << c.cells << " at " << c.percent;
  }
  EXPECT_EQ(SimilarityPercent(20, 3), 85);
  EXPECT_EQ(SimilarityPercent(35, 6), 82);  // 82.86
  EXPECT_EQ(SimilarityPercent(100, 1), 99);
  EXPECT_EQ(SimilarityPercent(7, 1), 85);   // 85.71
}

// 5 x 4 = 20 cells: at 85 % three may differ, at 90 % two. The second board
// differs from the first in three cells (a box moved: two cells; a wall
// added: one); laid on the first in any of the eight orientations it is
// found at 85 % with three cells, and not at 90 %.
const Rows kFirst = {"#####", "#@$.#", "#   #", "#####"};
const Rows kThreeOff = {"#####", "#@ .#", "#$ ##", "#####"};

TEST(SimilarityTest, ThresholdBoundaryInEveryOrientation) {
  const SimilarBoard first = Board(kFirst, false);
  const SimilarBoard other = Board(kThreeOff, false);
  for (uint32_t orientation = 0; orientation < 8; ++orientation) {
    const SimilarBoard turned = Turned(other, orientation);
    const Similarity at85 = CompareBoards(first, turned, DifferenceLimit(20, 85));
    EXPECT_EQ(at85.differences, 3) << "orientation " << orientation;
    // The orientation found lays the turned board back on the first.
    EXPECT_EQ(DifferingCells(first, turned, at85.orientation).size(), 3u)
        << "orientation " << orientation;
    EXPECT_EQ(CompareBoards(first, turned, DifferenceLimit(20, 90)).differences, -1)
        << "orientation " << orientation;
  }
}

TEST(SimilarityTest, SizesMustAgreeInTheOrientation) {
  struct Case {
    const char* name;
    Rows other;
    int32_t differences;
  };
  const Case cases[] = {
      {"SameSize", kThreeOff, 3},
      {"TransposedSizeTargetMoved", {"####", "#@ #", "#$ #", "# .#", "####"}, 2},
      {"OneRowMore", {"#####", "#@$.#", "#   #", "#   #", "#####"}, -1},
      {"OneColumnMore", {"######", "#@$. #", "#    #", "######"}, -1},
  };
  const SimilarBoard first = Board(kFirst, false);
  for (const Case& c : cases) {
    EXPECT_EQ(CompareBoards(first, Board(c.other, false), 10).differences, c.differences)
        << c.name;
  }
}

// Two rooms of different widths (no mirror lays one on the other), a box
// in the door between them. The man counts as one cell unless each man
// stands in the other's area; a cell that changes his area but leaves both
// men in it costs that cell only. The man's area counts as one cell when it is not the
// same set of cells on both.
TEST(SimilarityTest, TheMansAreaCountsAsOneCell) {
  struct Case {
    const char* name;
    Rows other;
    int32_t differences;
  };
  const Rows first = {"########", "#@ #  .#", "#  $   #", "########"};
  const Case cases[] = {
      {"SameCell", first, 0},
      {"SameAreaOtherCell", {"########", "#  #  .#", "#@ $   #", "########"}, 0},
      {"OtherArea", {"########", "#  #@ .#", "#  $   #", "########"}, 1},
      {"OtherAreaAndACell", {"########", "#  #@  #", "#  $   #", "########"}, 2},
      {"PillarInHisArea", {"########", "#@ #  .#", "# #$   #", "########"}, 1},
      {"WallBetweenTheMen", {"########", "##@#  .#", "#  $   #", "########"}, 2},
  };
  const SimilarBoard own = Board(first);
  for (const Case& c : cases) {
    for (uint32_t orientation = 0; orientation < 8; ++orientation) {
      EXPECT_EQ(CompareBoards(own, Turned(Board(c.other), orientation), 5).differences,
                c.differences)
          << c.name << ", orientation " << orientation;
    }
  }
  // Without the men, the area is not looked at.
  EXPECT_EQ(CompareBoards(Board(first, false), Board(cases[2].other, false), 5).differences, 0);
}

// Random boards and their variants: the answer is the same both ways round
// (the orientation found for b on a is the inverse of that for a on b, so
// its cell count is the same), and it is the fewest over the orientations.
TEST(SimilarityTest, SymmetricAndTheFewestOverTheOrientations) {
  std::mt19937 random(5);
  const uint8_t kinds[] = {kFloor, kFloor, kTextWall, kTextWall, kBox, kTarget};
  for (int trial = 0; trial < 500; ++trial) {
    SimilarBoard a;
    a.width = 2 + static_cast<int32_t>(random() % 6);
    a.height = 2 + static_cast<int32_t>(random() % 6);
    for (int32_t k = 0; k < a.width * a.height; ++k) a.cells.push_back(kinds[random() % 6]);
    SimilarBoard b = Turned(a, random() % 8);
    for (int changes = random() % 5; changes > 0; --changes) {
      b.cells[random() % b.cells.size()] = kinds[random() % 6];
    }
    if (trial % 2 == 0) {  // men on floor cells, where there are some
      for (size_t k = 0; k < a.cells.size() && a.man < 0; ++k) {
        if (a.cells[k] == kFloor) a.man = static_cast<int32_t>(k);
      }
      for (size_t k = b.cells.size(); k-- > 0 && b.man < 0;) {
        if (b.cells[k] == kFloor) b.man = static_cast<int32_t>(k);
      }
    }
    const int32_t limit = a.width * a.height;
    const Similarity ab = CompareBoards(a, b, limit);
    const Similarity ba = CompareBoards(b, a, limit);
    ASSERT_EQ(ab.differences, ba.differences) << "trial " << trial;
    ASSERT_GE(ab.differences, 0) << "trial " << trial;
    for (uint32_t orientation = 0; orientation < 8; ++orientation) {
      const size_t cells = DifferingCells(a, b, orientation).size();
      if (Turned(b, orientation).width != a.width || Turned(b, orientation).height != a.height) {
        continue;
      }
      ASSERT_GE(static_cast<int32_t>(cells) + 1, ab.differences) << "trial " << trial;
      ASSERT_LE(static_cast<int32_t>(cells), limit);
    }
    // Within a limit of exactly the fewest, found; one below, not.
    EXPECT_EQ(CompareBoards(a, b, ab.differences).differences, ab.differences);
    if (ab.differences > 0) {
      EXPECT_EQ(CompareBoards(a, b, ab.differences - 1).differences, -1);
    }
  }
}

// The board of an examined level: its cells come from the packed form, and
// the man's cell from the form when the men count.
TEST(SimilarityTest, BoardOfAForm) {
  CanonicalForm form;
  form.packedSize = 1;
  form.packed.reset(new uint8_t[1]{0xFC});  // 7 7: ten floors
  form.normWidth = 5;
  form.normHeight = 2;
  form.normManPos = 3;
  const CanonicalFormView view{form.packed.get(), 1, 5, 2, 3};
  SimilarBoard board;
  ASSERT_TRUE(MakeSimilarBoard(view, true, &board));
  EXPECT_EQ(board.cells, std::vector<uint8_t>(10, kFloor));
  EXPECT_EQ(board.man, 3);
  EXPECT_EQ(board.ManArea().size(), 10u);
  ASSERT_TRUE(MakeSimilarBoard(view, false, &board));
  EXPECT_EQ(board.man, -1);
  EXPECT_TRUE(board.ManArea().empty());
}

}  // namespace
