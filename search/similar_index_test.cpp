// The block index of boards: the candidates of a new board are exactly the
// boards within the limit of it in some orientation (the men left out), in
// whatever orientation they were entered, each once.
#include "search/similar_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "geometry/orientation.h"
#include "levels/cell.h"

namespace {

SimilarBoard RandomBoard(std::mt19937* random, int32_t width, int32_t height) {
  const uint8_t kinds[] = {kFloor, kFloor, kTextWall, kTextWall, kBox, kTarget, kBox | kTarget};
  SimilarBoard board;
  board.width = width;
  board.height = height;
  for (int32_t k = 0; k < width * height; ++k) board.cells.push_back(kinds[(*random)() % 7]);
  return board;
}

// A copy turned by orientation with changes cells set at random.
SimilarBoard Variant(std::mt19937* random, const SimilarBoard& board, uint32_t orientation,
                     int changes) {
  SimilarBoard variant;
  OrientGrid(board.cells.data(), static_cast<size_t>(board.width),
             static_cast<size_t>(board.height), orientation, &variant.cells);
  const bool transposed = (orientation & 4) != 0;
  variant.width = transposed ? board.height : board.width;
  variant.height = transposed ? board.width : board.height;
  const uint8_t kinds[] = {kFloor, kTextWall, kBox, kTarget, kBox | kTarget};
  for (; changes > 0; --changes) {
    variant.cells[(*random)() % variant.cells.size()] = kinds[(*random)() % 5];
  }
  return variant;
}

TEST(SimilarIndexTest, CandidatesAreTheBoardsWithinTheLimit) {
  // Every size changes its blocks when its 40th board comes: before and
  // after, and both ways (the boards of 120 cells keep theirs).
  for (int32_t percent : {50, 70, 85, 95}) {
    std::mt19937 random(static_cast<uint32_t>(percent));
    SimilarIndex index(percent, 40);
    std::vector<SimilarBoard> boards;
    // Sizes and their transposes, so that orientations 4 to 7 matter; small
    // boards and large ones, which are looked up in two ways.
    const int32_t sizes[][2] = {{6, 5}, {5, 6}, {8, 8}, {3, 4}, {12, 10}, {10, 12}};
    for (int k = 0; k < 600; ++k) {
      const int32_t* size = sizes[k % 6];
      if (k % 3 == 0 && !boards.empty()) {
        const SimilarBoard& base = boards[random() % boards.size()];
        const int32_t limit = DifferenceLimit(base.CellCount(), percent);
        boards.push_back(Variant(&random, base, random() % 8,
                                 static_cast<int>(random() % (limit + 2))));
      } else {
        boards.push_back(RandomBoard(&random, size[0], size[1]));
      }
    }
    size_t similarPairs = 0;
    std::vector<uint32_t> found;
    for (uint32_t k = 0; k < boards.size(); ++k) {
      const SimilarBoard& board = boards[k];
      index.Candidates(board, &found);
      std::sort(found.begin(), found.end());
      ASSERT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "given twice";
      const int32_t limit = DifferenceLimit(board.CellCount(), percent);
      std::vector<uint32_t> within;
      for (uint32_t earlier = 0; earlier < k; ++earlier) {
        if (CompareBoards(board, boards[earlier], limit).differences >= 0) within.push_back(earlier);
      }
      similarPairs += within.size();
      ASSERT_EQ(found, within) << "board " << k << " at " << percent << " %";
      index.Insert(k, board);
    }
    EXPECT_GT(similarPairs, 50u) << percent;
  }
}

TEST(SimilarIndexTest, ClearForgetsEveryBoard) {
  std::mt19937 random(3);
  SimilarIndex index(85);
  const SimilarBoard board = RandomBoard(&random, 7, 7);
  index.Insert(0, board);
  std::vector<uint32_t> found;
  index.Candidates(board, &found);
  EXPECT_EQ(found, std::vector<uint32_t>{0});
  index.Clear();
  index.Candidates(board, &found);
  EXPECT_TRUE(found.empty());
}

// Positions are the caller's: entered in any order, with gaps.
TEST(SimilarIndexTest, GivesTheCallersPositions) {
  std::mt19937 random(5);
  SimilarIndex index(85);
  const SimilarBoard board = RandomBoard(&random, 6, 6);
  const SimilarBoard other = RandomBoard(&random, 6, 6);
  index.Insert(7, board);
  index.Insert(2, Variant(&random, board, 3, 1));
  index.Insert(4, other);
  std::vector<uint32_t> found;
  index.Candidates(board, &found);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<uint32_t>{2, 7}));
}

}  // namespace
