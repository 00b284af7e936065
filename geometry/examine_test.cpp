// Examine: stripping before comparison, and examining levels on two
// threads at once, each with its own workspace.
#include "geometry/examine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/drawn_levels.h"

namespace {

using drawn::Rows;

// Builds the level and examines it with a fresh workspace and the man taken into account.
Examination ExamineRows(const Rows& rows, StripMode stripMode = StripMode::kNone) {
  auto level = drawn::Level(rows);
  GeometryOptions options;
  options.stripMode = stripMode;
  GeometryWorkspace workspace;
  return Examine(*level, options, false, &workspace);
}

// Two examinations match when their canonical forms compare equal and the normalized man stands on
// the same cell; placement and counts are not compared.
bool SameForm(const Examination& a, const Examination& b) {
  return CompareCanonicalForms(a.form, b.form) == 0 && a.form.normManPos == b.form.normManPos;
}

TEST(StripCellsTest, ClearsTheMaskedFlagsOfInteriorCellsOnly) {
  auto level = drawn::Level({"#######", "#@$*. #", "#######"});
  const size_t cells = static_cast<size_t>(level->width * level->height);
  for (uint8_t mask : {kBox, static_cast<uint8_t>(kBox | kTarget)}) {
    std::vector<uint8_t> grid(level->grid, level->grid + cells);
    StripCells(grid.data(), level->width, level->height, mask);
    for (size_t cell = 0; cell < cells; ++cell) {
      const bool frame = level->grid[cell] == kFrame;
      // Frame cells must come out byte for byte as they were, since StripCells visits only
      // interior cells; every other cell loses just the mask bits.
      const uint8_t expected = frame ? kFrame : static_cast<uint8_t>(level->grid[cell] & ~mask);
      EXPECT_EQ(grid[cell], expected) << "mask " << int{mask} << ", cell " << cell;
    }
  }
}

// Three boxes (two free, one on a target) and three targets.
const Rows kBoxes = {"########", "#@$ * .#", "#   $ .#", "########"};

TEST(ExamineTest, BoxesRemovedLeaveTargetsAndNoFreeBox) {
  const Examination exam = ExamineRows(kBoxes, StripMode::kBoxes);
  // The two free boxes are stripped before they are counted.
  EXPECT_EQ(exam.freeBoxCount, 0);
  EXPECT_EQ(exam.boxCount, 0);
  // All three targets remain, the one under the box-on-target included.
  EXPECT_EQ(exam.targetCount, 3);
  // As if the level had been drawn without boxes.
  EXPECT_TRUE(SameForm(exam, ExamineRows({"########", "#@  . .#", "#     .#", "########"})));
}

// With targets stripped too, only the man's room is left.
TEST(ExamineTest, BoxesAndTargetsRemoved) {
  const Examination exam = ExamineRows(kBoxes, StripMode::kBoxesAndTargets);
  EXPECT_EQ(exam.boxCount, 0);
  EXPECT_EQ(exam.targetCount, 0);
  EXPECT_TRUE(SameForm(exam, ExamineRows({"########", "#@     #", "#      #", "########"})));
}

// One workspace examines larger and smaller levels in turn, each as a
// workspace of its own would: the grid copy and the trimmed area it keeps
// from the level before take no part.
TEST(ExamineTest, OneWorkspaceForLevelsOfAnySize) {
  // Large and small levels alternate, so the shared workspace always holds leftovers of a larger
  // level when a smaller one comes.
  const std::vector<Rows> levels = {
      {"##########", "#  .  $  #", "# #$#  . #", "#  . @   #", "#    $   #", "##########"},
      {"####", "#@.#", "####"},
      {"############", "#@  $ .    #", "############"},
      kBoxes,
      {"#####", "#@  #", "#$# #", "#.# #", "#   #", "#####"}};
  // One workspace serves both strip modes and every level, and is never reset.
  GeometryWorkspace shared;
  for (StripMode mode : {StripMode::kNone, StripMode::kBoxes}) {
    GeometryOptions options;
    options.stripMode = mode;
    options.normalizedPrint = Picture::kPlain;
    for (const Rows& rows : levels) {
      auto level = drawn::Level(rows);
      // A fresh workspace per level gives the reference result.
      GeometryWorkspace own;
      const Examination expected = Examine(*level, options, false, &own);
      const Examination got = Examine(*level, options, false, &shared);
      EXPECT_TRUE(SameForm(got, expected)) << rows[1];
      EXPECT_EQ(got.placement.normTransform, expected.placement.normTransform) << rows[1];
      EXPECT_EQ(got.placement.trimTop, expected.placement.trimTop) << rows[1];
      EXPECT_EQ(got.placement.trimLeft, expected.placement.trimLeft) << rows[1];
      EXPECT_EQ(got.boxCount, expected.boxCount) << rows[1];
      EXPECT_EQ(got.targetCount, expected.targetCount) << rows[1];
      EXPECT_EQ(got.freeBoxCount, expected.freeBoxCount) << rows[1];
      EXPECT_EQ(got.notClosed, expected.notClosed) << rows[1];
      EXPECT_EQ(got.pictures, expected.pictures) << rows[1];
    }
  }
}

// Two threads examine levels at once, each with its own workspace, and get
// what one thread gets examining them one after the other.
TEST(ExamineTest, TwoWorkspacesOnTwoThreads) {
  // The second level has no target, and the third has more boxes than targets.
  const std::vector<Rows> levels = {
      kBoxes,
      {"#######", "#  $  #", "#  ####", "#    @#", "#######"},
      {"########", "#$     #", "# @  # #", "#     .#", "########"},
      {"#########", "#  .  $ #", "# #$#   #", "#  . @  #", "#########"}};
  GeometryOptions options;
  options.cleanedPrint = Picture::kAddedWallsMarked;
  options.normalizedPrint = Picture::kPlain;
  // The levels are built once and read by both threads.
  std::vector<std::unique_ptr<c_SokobanLevel>> built;
  for (const Rows& rows : levels) built.push_back(drawn::Level(rows));
  // Each run of examineAll makes its own workspace, so the threads share only the built levels and
  // the options.
  auto examineAll = [&](std::vector<Examination>* results) {
    GeometryWorkspace workspace;
    // 200 rounds of four levels give 800 examinations per run, so the two threads overlap.
    for (int round = 0; round < 200; ++round) {
      for (const auto& level : built) results->push_back(Examine(*level, options, false, &workspace));
    }
  };
  std::vector<Examination> alone;
  // The reference run happens on this thread before any other thread starts.
  examineAll(&alone);
  std::vector<Examination> first;
  std::vector<Examination> second;
  std::thread one(examineAll, &first);
  std::thread two(examineAll, &second);
  one.join();
  two.join();
  // Each run pushes results in the same order, so they compare index by index.
  ASSERT_EQ(first.size(), alone.size());
  ASSERT_EQ(second.size(), alone.size());
  for (size_t k = 0; k < alone.size(); ++k) {
    EXPECT_TRUE(SameForm(first[k], alone[k]) && SameForm(second[k], alone[k])) << k;
    EXPECT_EQ(first[k].pictures, alone[k].pictures);
    EXPECT_EQ(second[k].pictures, alone[k].pictures);
  }
}

}  // namespace
