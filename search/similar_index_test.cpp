// The block index of boards: every board within the limit of a new one is
// among its candidates, in whatever orientation it was entered, and the
// index leaves out most of those that are not.
#include "search/similar_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "geometry/orientation.h"
#include "levels/cell.h"

namespace {

SimilarBoard RandomBoard(std::mt19937* random, int32_t width, int32_t height) {
  const uint8_t kinds[] = {kFloor, kFloor, kTextWall, kTextWall, kBox, kTarget};
  SimilarBoard board;
  board.width = width;
  board.height = height;
  for (int32_t k = 0; k < width * height; ++k) board.cells.push_back(kinds[(*random)() % 6]);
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
  const uint8_t kinds[] = {kFloor, kTextWall, kBox, kTarget};
  for (; changes > 0; --changes) {
    variant.cells[(*random)() % variant.cells.size()] = kinds[(*random)() % 4];
  }
  return variant;
}

TEST(SimilarIndexTest, NoBoardWithinTheLimitIsMissed) {
  for (int32_t percent : {50, 70, 85, 95}) {
    std::mt19937 random(static_cast<uint32_t>(percent));
    SimilarIndex index(percent);
    std::vector<SimilarBoard> boards;
    // Two sizes and their transposes, so that orientations 4 to 7 matter.
    const int32_t sizes[][2] = {{6, 5}, {5, 6}, {8, 8}, {3, 4}};
    for (int k = 0; k < 400; ++k) {
      const int32_t* size = sizes[k % 4];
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
    size_t candidates = 0;
    std::vector<uint32_t> found;
    for (uint32_t k = 0; k < boards.size(); ++k) {
      const SimilarBoard& board = boards[k];
      index.Candidates(board, &found);
      candidates += found.size();
      const int32_t limit = DifferenceLimit(board.CellCount(), percent);
      for (uint32_t earlier = 0; earlier < k; ++earlier) {
        if (CompareBoards(board, boards[earlier], limit).differences < 0) continue;
        ++similarPairs;
        ASSERT_NE(std::find(found.begin(), found.end(), earlier), found.end())
            << "board " << k << " missed " << earlier << " at " << percent << " %";
      }
      std::sort(found.begin(), found.end());
      ASSERT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "given twice";
      index.Insert(k, board);
    }
    EXPECT_GT(similarPairs, 50u) << percent;
    // Far fewer candidates than pairs (400 boards: 79,800 pairs).
    if (percent >= 85) {
      EXPECT_LT(candidates, 20000u) << percent;
    }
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

}  // namespace
