// Normalization of drawn levels: trimming, the choice of orientation and its
// tie-breaks, the comparison modes, the counts and the pictures. Levels are
// normalized through Examine, the geometry's one call.
#include "geometry/normalize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "geometry/examine.h"
#include "geometry/orientation.h"
#include "geometry/packing.h"
#include "tests/drawn_levels.h"
#include "tests/packing_reference.h"

namespace {

using drawn::Lines;
using drawn::Rows;

std::vector<uint8_t> Packed(const Examination& exam) {
  const CanonicalForm& form = exam.form;
  return std::vector<uint8_t>(form.packed.get(), form.packed.get() + form.packedSize);
}

GeometryOptions Mode(CompareMode compareMode) {
  GeometryOptions options;
  options.compareMode = compareMode;
  return options;
}

Examination ExamineLevel(const c_SokobanLevel& level, const GeometryOptions& options,
                bool ignoreMan = false) {
  GeometryWorkspace workspace;
  return Examine(level, options, ignoreMan, &workspace);
}

// A drawn level and what examining it found.
struct Examined {
  std::unique_ptr<c_SokobanLevel> level;
  Examination exam;
};

Examined Normalized(const Rows& rows, CompareMode compareMode = CompareMode::kDefault) {
  Examined examined;
  examined.level = drawn::Level(rows);
  examined.exam = ExamineLevel(*examined.level, Mode(compareMode));
  return examined;
}

bool SameCanonicalForm(const Examined& a, const Examined& b) {
  return a.exam.form.normWidth == b.exam.form.normWidth &&
         a.exam.form.normHeight == b.exam.form.normHeight && Packed(a.exam) == Packed(b.exam);
}

const Rows kRoom = {"#####", "#@  #", "# $ #", "#  .#", "#####"};

// The room is 3 x 3:  @ _ _  /  _ $ _  /  _ _ .  Packed with its target in
// the top right corner (codes 0 0 2 0 1 7 1) it comes first; turning it a
// quarter against the clock (5) and reversing its rows (1) both give that
// grid with the man at index 6, and 5 is tried before 1.
TEST(NormalizeTest, WorkedRoom) {
  const Examination exam = Normalized(kRoom).exam;
  EXPECT_EQ(exam.placement.trimTop, 2);
  EXPECT_EQ(exam.placement.trimLeft, 2);
  EXPECT_EQ(exam.form.normWidth, 3);
  EXPECT_EQ(exam.form.normHeight, 3);
  EXPECT_EQ(exam.placement.normTransform, 5u);
  EXPECT_EQ(exam.form.normManPos, 6);
  EXPECT_EQ(Packed(exam), (std::vector<uint8_t>{0x01, 0x03, 0xC8}));
  EXPECT_EQ(exam.boxCount, 1);
  EXPECT_EQ(exam.targetCount, 1);
  EXPECT_EQ(exam.freeBoxCount, 1);
  EXPECT_FALSE(exam.notClosed);
  EXPECT_FALSE(exam.manMoved);
  EXPECT_EQ(exam.pictures, "");
}

TEST(NormalizeTest, DecorationAndShiftAreTrimmedAway) {
  const Examined decorated = Normalized({"#   -----", "", "   #####", "   #@  #  $",
                                         "   # $ #", "   #  .#", "   #####", "  ##  . ##"});
  const Examined plain = Normalized(kRoom);
  EXPECT_TRUE(SameCanonicalForm(decorated, plain));
  EXPECT_EQ(decorated.exam.form.normManPos, plain.exam.form.normManPos);
  EXPECT_EQ(decorated.exam.placement.trimTop, 4);
  EXPECT_EQ(decorated.exam.placement.trimLeft, 5);
  // Counted before cleaning, the box outside is a free box; after cleaning
  // neither it nor the target outside is counted.
  EXPECT_EQ(decorated.exam.freeBoxCount, 2);
  EXPECT_EQ(decorated.exam.boxCount, 1);
  EXPECT_EQ(decorated.exam.targetCount, 1);
}

// A room with a dead-end corridor tens of thousands of cells long, lying and
// standing: the corridor is filled back to the room (against the sweep
// direction when lying), and both give the key of the room alone.
TEST(NormalizeTest, VeryLongDeadEndIsFilledWhetherLyingOrStanding) {
  const size_t length = 40000;
  const Rows lying = {std::string(length + 5, '#'), "#@$." + std::string(length, '-') + "#",
                      "#   " + std::string(length + 1, '#'), std::string(length + 5, '#')};
  const Examined room = Normalized({"#####", "#@$.#", "#   #", "#####"});
  for (uint32_t transform : {0u, 4u}) {
    const Examined level = Normalized(drawn::OrientRows(lying, transform));
    EXPECT_TRUE(SameCanonicalForm(level, room)) << "orientation " << transform;
    EXPECT_EQ(level.exam.form.normManPos, room.exam.form.normManPos);
  }
}

TEST(NormalizeTest, LeavesTheLevelAsRead) {
  auto level = drawn::Level({"#######", "#@   $#", "#  ####", "#$    #", "#######"});
  const std::vector<uint8_t> before(level->grid, level->grid + level->width * level->height);
  const int32_t man = level->manPos;
  GeometryOptions options;
  options.stripMode = StripMode::kBoxesAndTargets;
  ExamineLevel(*level, options);
  EXPECT_EQ(std::vector<uint8_t>(level->grid, level->grid + level->width * level->height), before);
  EXPECT_EQ(level->manPos, man);
}

struct TieCase {
  const char* name;
  Rows rows;
  uint32_t transform;
};

void PrintTo(const TieCase& c, std::ostream* os) { *os << c.name; }

class SymmetricLevelTest : public testing::TestWithParam<TieCase> {};

// Every orientation of the symmetric room packs alike: the smallest man
// position wins, and among equal ones the earliest in the trial order
// 0, 7, 6, 4, 5, 1, 3, 2.
TEST_P(SymmetricLevelTest, TakesTheSmallestManPositionThenTheEarliestTrial) {
  const Examination exam = Normalized(GetParam().rows).exam;
  EXPECT_EQ(exam.form.normManPos, 0);
  EXPECT_EQ(exam.placement.normTransform, GetParam().transform);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, SymmetricLevelTest,
    testing::Values(TieCase{"TopLeft", {"#####", "#@  #", "# * #", "#   #", "#####"}, 0},  // 0 = 4
                    TieCase{"TopRight", {"#####", "#  @#", "# * #", "#   #", "#####"}, 5},  // 5 = 2
                    TieCase{"BottomLeft", {"#####", "#   #", "# * #", "#@  #", "#####"}, 6},  // 6 = 1
                    TieCase{"BottomRight", {"#####", "#   #", "# * #", "#  @#", "#####"}, 7}),  // 7 = 3
    [](const testing::TestParamInfo<TieCase>& info) { return std::string(info.param.name); });

// A row and the same row upright pack alike with the man at the same index:
// trial order keeps orientation 0 for both, so their shapes stay apart.
TEST(NormalizeTest, RowAndColumnThatPackAlikeKeepTheirShapes) {
  const Examination row = Normalized({"#######", "#.$@$.#", "#######"}).exam;
  const Examination column = Normalized({"###", "#.#", "#$#", "#@#", "#$#", "#.#", "###"}).exam;
  EXPECT_EQ(Packed(row), Packed(column));
  EXPECT_EQ(row.form.normManPos, column.form.normManPos);
  EXPECT_EQ(row.placement.normTransform, 0u);
  EXPECT_EQ(column.placement.normTransform, 0u);
  EXPECT_EQ(row.form.normWidth, 5);
  EXPECT_EQ(column.form.normWidth, 1);
}

TEST(NormalizeTest, IgnoredManStillBreaksTies) {
  auto level = drawn::Level({"#####", "#  @#", "# * #", "#   #", "#####"});
  const Examination exam = ExamineLevel(*level, Mode(CompareMode::kDefault), true);
  EXPECT_EQ(exam.form.normManPos, -1);
  EXPECT_EQ(exam.placement.normTransform, 5u);
}

TEST(NormalizeTest, ReportsTheManMovedByCleaning) {
  const Rows rows = {"#######", "#  $  #", "#  ####", "#    @#", "#######"};
  const Examined moved = Normalized(rows);
  EXPECT_TRUE(moved.exam.manMoved);
  EXPECT_TRUE(Normalized(rows, CompareMode::kInternalWallsOff).exam.manMoved);
  EXPECT_FALSE(Normalized(rows, CompareMode::kEmptySpaces).exam.manMoved);
  EXPECT_FALSE(Normalized(rows, CompareMode::kTargetsOnly).exam.manMoved);
  EXPECT_FALSE(ExamineLevel(*moved.level, Mode(CompareMode::kDefault), true).manMoved);
  // The man walked out of the dead end stands where one who started there
  // stands.
  const Examined there = Normalized({"#######", "#  $  #", "#  ####", "# @   #", "#######"});
  EXPECT_TRUE(SameCanonicalForm(moved, there));
  EXPECT_EQ(moved.exam.form.normManPos, there.exam.form.normManPos);
  EXPECT_FALSE(Normalized(kRoom).exam.manMoved);
}

TEST(NormalizeTest, NotClosedLevelIsMarked) {
  EXPECT_TRUE(Normalized({"#####", "#@  ", "#  ##", "#####"}).exam.notClosed);
}

TEST(NormalizeTest, EmptySpacesModeWallsBoxesAndCleansNothingElse) {
  auto level = drawn::Level({"########", "#@ $ . #", "#  #####", "########"});
  GeometryOptions options = Mode(CompareMode::kEmptySpaces);
  options.cleanedPrint = Picture::kAddedWallsMarked;
  options.normalizedPrint = Picture::kAddedWallsMarked;
  const Examination exam = ExamineLevel(*level, options);
  // The dead end on the right would be filled in the default mode.
  EXPECT_EQ(exam.pictures, "Normalized level 1 (0 - 0)\n" +
                               Lines({"########", "#@ X . #", "#  #####", "########"}));
  // Nothing is counted or tested for closedness in this mode.
  EXPECT_EQ(exam.boxCount, 0);
  EXPECT_EQ(exam.targetCount, 0);
  EXPECT_FALSE(exam.notClosed);
  EXPECT_EQ(exam.freeBoxCount, 1);
}

TEST(NormalizeTest, EmptySpacesModeSeesABoxAsAWall) {
  const Rows withBox = {"#######", "#@ $ .#", "#     #", "#######"};
  const Rows withWall = {"#######", "#@ # .#", "#     #", "#######"};
  EXPECT_TRUE(SameCanonicalForm(Normalized(withBox, CompareMode::kEmptySpaces),
                                Normalized(withWall, CompareMode::kEmptySpaces)));
  EXPECT_FALSE(SameCanonicalForm(Normalized(withBox), Normalized(withWall)));
}

TEST(NormalizeTest, TargetsOnlyModeComparesTheTargetLayout) {
  const Examined a =
      Normalized({"#######", "#@ $ .#", "# $  .#", "#######"}, CompareMode::kTargetsOnly);
  // Other walls and boxes, and a target the man cannot reach.
  Examined b;
  b.level = drawn::Level({"#########", "#.  @# .#", "#.$$ #  #", "#########"});
  GeometryOptions options = Mode(CompareMode::kTargetsOnly);
  options.normalizedPrint = Picture::kAddedWallsMarked;
  b.exam = ExamineLevel(*b.level, options);
  EXPECT_EQ(b.exam.pictures, "");
  EXPECT_TRUE(SameCanonicalForm(a, b));
  EXPECT_EQ(b.exam.targetCount, 2);
  EXPECT_EQ(b.exam.boxCount, 0);
  EXPECT_FALSE(b.exam.notClosed);
  const Examined c =
      Normalized({"#######", "#@ $ .#", "# $ . #", "#######"}, CompareMode::kTargetsOnly);
  EXPECT_FALSE(SameCanonicalForm(a, c));
}

TEST(NormalizeTest, TargetsOnlyModeWithoutReachableTargetsPacksToNothing) {
  const Examination exam =
      Normalized({"#########", "#@ $ #. #", "#########"}, CompareMode::kTargetsOnly).exam;
  EXPECT_EQ(exam.form.normWidth, 0);
  EXPECT_EQ(exam.form.normHeight, 0);
  EXPECT_EQ(exam.form.packedSize, 0);
  EXPECT_EQ(exam.targetCount, 0);
}

TEST(NormalizeTest, InternalWallsModeOpensThinWalls) {
  const Rows thin = {"#######", "#@ # .#", "#  $  #", "#######"};
  const Rows open = {"#######", "#@   .#", "#  $  #", "#######"};
  EXPECT_TRUE(SameCanonicalForm(Normalized(thin, CompareMode::kInternalWallsOff),
                                Normalized(open, CompareMode::kInternalWallsOff)));
  EXPECT_FALSE(SameCanonicalForm(Normalized(thin), Normalized(open)));
}

// The choice made the plain way: every orientation packed in full and
// compared with the best so far, in trial order.
OrientationChoice ChooseByPackingAllEight(const std::vector<uint8_t>& cells, size_t width,
                                          size_t height, int64_t manRow, int64_t manColumn) {
  OrientationChoice best;
  bool first = true;
  for (uint32_t transform : {0u, 7u, 6u, 4u, 5u, 1u, 3u, 2u}) {
    std::vector<uint8_t> turned;
    OrientGrid(cells.data(), width, height, transform, &turned);
    OrientationChoice candidate;
    candidate.packed = PackGrid(turned.size(), turned.data(), &candidate.length);
    candidate.manPosition = OrientedPosition(manRow, manColumn, width, height, transform);
    candidate.transform = transform;
    bool wins = first;
    if (!first && candidate.length != best.length) wins = candidate.length < best.length;
    if (!first && candidate.length == best.length) {
      const int order = memcmp(candidate.packed, best.packed, candidate.length);
      wins = order != 0 ? order < 0 : candidate.manPosition < best.manPosition;
    }
    if (wins) std::swap(candidate, best);
    free(candidate.packed);
    first = false;
  }
  return best;
}

// A random grid of the given cell kinds, made symmetric under the given
// orientation when symmetry is not 0, so that orientations pack alike and
// the man position and the trial order decide.
std::vector<uint8_t> RandomGrid(std::mt19937* random, size_t width, size_t height,
                                const std::vector<uint8_t>& kinds, uint32_t symmetry) {
  std::vector<uint8_t> cells(width * height);
  for (uint8_t& cell : cells) cell = kinds[(*random)() % kinds.size()];
  if (symmetry == 0) return cells;
  std::vector<uint8_t> turned;
  OrientGrid(cells.data(), width, height, symmetry, &turned);
  for (size_t k = 0; k < cells.size(); ++k) cells[k] = std::max(cells[k], turned[k]);
  return cells;
}

TEST(ChooseOrientationTest, AgreesWithPackingAllEight) {
  const uint8_t kFrame = 0xFF;  // a wall that also carries the box and target bits
  const std::vector<std::vector<uint8_t>> kindSets = {
      {0x00, 0x01, 0x20, 0x40, 0x60, 30, kFrame},
      {0x00, 0x00, 0x00, 0x00, 0x01, 0x40},  // long floor runs
      {0x01, 0x01, 0x01, 30, 0x00, 0x20},    // long wall runs
      {0x40, 30},                            // the targets-only mode's cells
  };
  std::mt19937 random(12345);
  for (int trial = 0; trial < 20000; ++trial) {
    const size_t width = random() % 12;
    const size_t height = random() % 12;
    const std::vector<uint8_t>& kinds = kindSets[random() % kindSets.size()];
    // Square grids may be symmetric under any orientation, others under
    // those that keep their shape.
    const uint32_t symmetry = width == height ? random() % 8 : (random() % 2) * (random() % 4);
    const std::vector<uint8_t> cells = RandomGrid(&random, width, height, kinds, symmetry);
    // The man on the grid, or (as in the targets-only mode) beside it.
    const int64_t manRow = static_cast<int64_t>(random() % (height + 2)) - 1;
    const int64_t manColumn = static_cast<int64_t>(random() % (width + 2)) - 1;

    OrientationChoice expected = ChooseByPackingAllEight(cells, width, height, manRow, manColumn);
    OrientationChoice chosen = ChooseOrientation(cells.data(), width, height, manRow, manColumn);
    ASSERT_EQ(chosen.transform, expected.transform) << "trial " << trial;
    ASSERT_EQ(chosen.manPosition, expected.manPosition) << "trial " << trial;
    ASSERT_EQ(std::vector<uint8_t>(chosen.packed, chosen.packed + chosen.length),
              std::vector<uint8_t>(expected.packed, expected.packed + expected.length))
        << "trial " << trial;
    free(chosen.packed);
    free(expected.packed);
  }
}

struct PictureCase {
  const char* name;
  CompareMode compareMode;
  Picture cleanedPrint;
  Picture normalizedPrint;
  bool ignoreMan;
  std::string pictures;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class NormalizedPictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(NormalizedPictureTest, DrawsTheCleanedGridBeforeTrimming) {
  const PictureCase& c = GetParam();
  // A cornered box, and a thin wall for the internal-walls mode.
  auto level = drawn::Level({"########", "#$     #", "# @  # #", "#     .#", "########"}, 3);
  level->firstLine = 7;
  level->lastLine = 11;
  GeometryOptions options;
  options.compareMode = c.compareMode;
  options.cleanedPrint = c.cleanedPrint;
  options.normalizedPrint = c.normalizedPrint;
  EXPECT_EQ(ExamineLevel(*level, options, c.ignoreMan).pictures, c.pictures);
}

constexpr CompareMode kDefault = CompareMode::kDefault;
constexpr Picture kNone = Picture::kNone;
constexpr Picture kPlain = Picture::kPlain;
constexpr Picture kMarked = Picture::kAddedWallsMarked;

const std::string kCleanedMessage =
    "Cleaned level 3 (7 - 11), number of boxes changed to walls = 1, extra walls 0\n";

INSTANTIATE_TEST_SUITE_P(
    Options, NormalizedPictureTest,
    testing::Values(
        PictureCase{"Marked", kDefault, kNone, kMarked, false,
                    "Normalized level 3 (7 - 11)\n" +
                        Lines({"########", "#X     #", "# @  # #", "#     .#", "########"})},
        PictureCase{"Plain", kDefault, kNone, kPlain, false,
                    "Normalized level 3 (7 - 11)\n" +
                        Lines({"########", "##     #", "# @  # #", "#     .#", "########"})},
        PictureCase{"CleanedThenNormalized", kDefault, kPlain, kMarked, false,
                    kCleanedMessage +
                        Lines({"########", "##     #", "# @  # #", "#     .#", "########"}) +
                        "Normalized level 3 (7 - 11)\n" +
                        Lines({"########", "#X     #", "# @  # #", "#     .#", "########"})},
        PictureCase{"AfterInternalWalls", CompareMode::kInternalWallsOff, kNone, kMarked, false,
                    "Normalized level 3 (7 - 11)\n" +
                        Lines({"########", "#X     #", "# @    #", "#     .#", "########"})},
        PictureCase{"NothingForAnIgnoredMan", kDefault, kMarked, kMarked, true, ""}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

}  // namespace
