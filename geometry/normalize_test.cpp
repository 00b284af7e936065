// Normalization of drawn levels: trimming, the choice of orientation and its
// tie-breaks, the comparison modes, the counts and the pictures.
#include "geometry/normalize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "geometry/drawn_levels.h"
#include "geometry/orientation.h"
#include "geometry/packing.h"

namespace {

using drawn::Lines;
using drawn::Rows;

std::vector<uint8_t> Packed(const c_SokobanLevel& level) {
  return std::vector<uint8_t>(level.packed, level.packed + level.packedSize);
}

GeometryOptions Mode(char compareMode) {
  GeometryOptions options;
  options.compareMode = compareMode;
  return options;
}

// Normalizes without printing anything.
std::unique_ptr<c_SokobanLevel> Normalized(const Rows& rows, char compareMode = 0) {
  auto level = drawn::Level(rows);
  Normalize(level.get(), Mode(compareMode));
  return level;
}

bool SameCanonicalForm(const c_SokobanLevel& a, const c_SokobanLevel& b) {
  return a.normWidth == b.normWidth && a.normHeight == b.normHeight && Packed(a) == Packed(b);
}

const Rows kRoom = {"#####", "#@  #", "# $ #", "#  .#", "#####"};

// The room is 3 x 3:  @ _ _  /  _ $ _  /  _ _ .  Packed with its target in
// the top right corner (codes 0 0 2 0 1 7 1) it comes first; turning it a
// quarter against the clock (5) and reversing its rows (1) both give that
// grid with the man at index 6, and 5 is tried before 1.
TEST(NormalizeTest, WorkedRoom) {
  auto level = Normalized(kRoom);
  EXPECT_EQ(level->trimTop, 2);
  EXPECT_EQ(level->trimLeft, 2);
  EXPECT_EQ(level->normWidth, 3);
  EXPECT_EQ(level->normHeight, 3);
  EXPECT_EQ(level->normTransform, 5u);
  EXPECT_EQ(level->normManPos, 6);
  EXPECT_EQ(Packed(*level), (std::vector<uint8_t>{0x01, 0x03, 0xC8}));
  EXPECT_EQ(level->boxCount, 1);
  EXPECT_EQ(level->targetCount, 1);
  EXPECT_EQ(level->freeBoxCount, 1);
  EXPECT_FALSE(level->notClosed);
}

TEST(NormalizeTest, DecorationAndShiftAreTrimmedAway) {
  auto decorated = Normalized({"#   -----", "", "   #####", "   #@  #  $", "   # $ #",
                               "   #  .#", "   #####", "  ##  . ##"});
  auto plain = Normalized(kRoom);
  EXPECT_TRUE(SameCanonicalForm(*decorated, *plain));
  EXPECT_EQ(decorated->normManPos, plain->normManPos);
  EXPECT_EQ(decorated->trimTop, 4);
  EXPECT_EQ(decorated->trimLeft, 5);
  // Counted before cleaning, the box outside is a free box; after cleaning
  // neither it nor the target outside is counted.
  EXPECT_EQ(decorated->freeBoxCount, 2);
  EXPECT_EQ(decorated->boxCount, 1);
  EXPECT_EQ(decorated->targetCount, 1);
}

// A room with a dead-end corridor tens of thousands of cells long, lying and
// standing: the corridor is filled back to the room (against the sweep
// direction when lying), and both give the key of the room alone.
TEST(NormalizeTest, VeryLongDeadEndIsFilledWhetherLyingOrStanding) {
  const size_t length = 40000;
  const Rows lying = {std::string(length + 5, '#'), "#@$." + std::string(length, '-') + "#",
                      "#   " + std::string(length + 1, '#'), std::string(length + 5, '#')};
  auto room = Normalized({"#####", "#@$.#", "#   #", "#####"});
  for (uint32_t transform : {0u, 4u}) {
    auto level = Normalized(drawn::OrientRows(lying, transform));
    EXPECT_TRUE(SameCanonicalForm(*level, *room)) << "orientation " << transform;
    EXPECT_EQ(level->normManPos, room->normManPos);
  }
}

TEST(NormalizeTest, LeavesTheLevelsGridAsRead) {
  auto level = drawn::Level({"#######", "#@   $#", "#  ####", "#$    #", "#######"});
  const std::vector<uint8_t> before(level->grid, level->grid + level->width * level->height);
  Normalize(level.get(), Mode(0));
  EXPECT_EQ(std::vector<uint8_t>(level->grid, level->grid + level->width * level->height), before);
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
  auto level = Normalized(GetParam().rows);
  EXPECT_EQ(level->normManPos, 0);
  EXPECT_EQ(level->normTransform, GetParam().transform);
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
  auto row = Normalized({"#######", "#.$@$.#", "#######"});
  auto column = Normalized({"###", "#.#", "#$#", "#@#", "#$#", "#.#", "###"});
  EXPECT_EQ(Packed(*row), Packed(*column));
  EXPECT_EQ(row->normManPos, column->normManPos);
  EXPECT_EQ(row->normTransform, 0u);
  EXPECT_EQ(column->normTransform, 0u);
  EXPECT_EQ(row->normWidth, 5);
  EXPECT_EQ(column->normWidth, 1);
}

TEST(NormalizeTest, IgnoredManStillBreaksTies) {
  auto level = drawn::Level({"#####", "#  @#", "# * #", "#   #", "#####"});
  level->manPos |= INT32_MIN;
  Normalize(level.get(), Mode(0));
  EXPECT_EQ(level->normManPos, -1);
  EXPECT_EQ(level->normTransform, 5u);
}

TEST(NormalizeTest, ReportsTheManMovedByCleaning) {
  const Rows rows = {"#######", "#  $  #", "#  ####", "#    @#", "#######"};
  auto moved = Normalized(rows);
  EXPECT_TRUE(Normalize(drawn::Level(rows).get(), Mode(0)));
  EXPECT_FALSE(Normalize(drawn::Level(rows).get(), Mode('E')));
  EXPECT_FALSE(Normalize(drawn::Level(rows).get(), Mode('T')));
  // The man walked out of the dead end stands where one who started there
  // stands.
  auto there = Normalized({"#######", "#  $  #", "#  ####", "# @   #", "#######"});
  EXPECT_TRUE(SameCanonicalForm(*moved, *there));
  EXPECT_EQ(moved->normManPos, there->normManPos);
  EXPECT_FALSE(Normalize(drawn::Level(kRoom).get(), Mode(0)));
}

TEST(NormalizeTest, NotClosedLevelIsMarked) {
  auto level = Normalized({"#####", "#@  ", "#  ##", "#####"});
  EXPECT_TRUE(level->notClosed);
}

TEST(NormalizeTest, EmptySpacesModeWallsBoxesAndCleansNothingElse) {
  auto level = drawn::Level({"########", "#@ $ . #", "#  #####", "########"});
  level->boxCount = 7;
  level->targetCount = 8;
  level->notClosed = true;
  GeometryOptions options = Mode('E');
  options.cleanedPrint = 'D';
  options.normalizedPrint = 'N';
  const std::string printed = drawn::Stdout([&] { Normalize(level.get(), options); });
  // The dead end on the right would be filled in the default mode.
  EXPECT_EQ(printed, "Normalized level 1 (0 - 0)\n" +
                         Lines({"########", "#@ X . #", "#  #####", "########"}));
  EXPECT_EQ(level->boxCount, 7);
  EXPECT_EQ(level->targetCount, 8);
  EXPECT_TRUE(level->notClosed);
  EXPECT_EQ(level->freeBoxCount, 1);
}

TEST(NormalizeTest, EmptySpacesModeSeesABoxAsAWall) {
  const Rows withBox = {"#######", "#@ $ .#", "#     #", "#######"};
  const Rows withWall = {"#######", "#@ # .#", "#     #", "#######"};
  EXPECT_TRUE(SameCanonicalForm(*Normalized(withBox, 'E'), *Normalized(withWall, 'E')));
  EXPECT_FALSE(SameCanonicalForm(*Normalized(withBox), *Normalized(withWall)));
}

TEST(NormalizeTest, TargetsOnlyModeComparesTheTargetLayout) {
  auto a = Normalized({"#######", "#@ $ .#", "# $  .#", "#######"}, 'T');
  // Other walls and boxes, and a target the man cannot reach.
  auto b = drawn::Level({"#########", "#.  @# .#", "#.$$ #  #", "#########"});
  b->notClosed = true;
  GeometryOptions options = Mode('T');
  options.normalizedPrint = 'N';
  EXPECT_EQ(drawn::Stdout([&] { Normalize(b.get(), options); }), "");
  EXPECT_TRUE(SameCanonicalForm(*a, *b));
  EXPECT_EQ(b->targetCount, 2);
  EXPECT_EQ(b->boxCount, 0);
  EXPECT_TRUE(b->notClosed);
  auto c = Normalized({"#######", "#@ $ .#", "# $ . #", "#######"}, 'T');
  EXPECT_FALSE(SameCanonicalForm(*a, *c));
}

TEST(NormalizeTest, TargetsOnlyModeWithoutReachableTargetsPacksToNothing) {
  auto level = Normalized({"#########", "#@ $ #. #", "#########"}, 'T');
  EXPECT_EQ(level->normWidth, 0);
  EXPECT_EQ(level->normHeight, 0);
  EXPECT_EQ(level->packedSize, 0);
  EXPECT_EQ(level->targetCount, 0);
}

TEST(NormalizeTest, InternalWallsModeOpensThinWalls) {
  const Rows thin = {"#######", "#@ # .#", "#  $  #", "#######"};
  const Rows open = {"#######", "#@   .#", "#  $  #", "#######"};
  EXPECT_TRUE(SameCanonicalForm(*Normalized(thin, 'i'), *Normalized(open, 'i')));
  EXPECT_FALSE(SameCanonicalForm(*Normalized(thin), *Normalized(open)));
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
  char compareMode;
  char cleanedPrint;
  char normalizedPrint;
  bool ignoreMan;
  std::string output;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class NormalizedPictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(NormalizedPictureTest, PrintsTheCleanedGridBeforeTrimming) {
  const PictureCase& c = GetParam();
  // A cornered box, and a thin wall for the internal-walls mode.
  auto level = drawn::Level({"########", "#$     #", "# @  # #", "#     .#", "########"}, 3);
  level->firstLine = 7;
  level->lastLine = 11;
  if (c.ignoreMan) level->manPos |= INT32_MIN;
  GeometryOptions options;
  options.compareMode = c.compareMode;
  options.cleanedPrint = c.cleanedPrint;
  options.normalizedPrint = c.normalizedPrint;
  EXPECT_EQ(drawn::Stdout([&] { Normalize(level.get(), options); }), c.output);
}

const std::string kCleanedMessage =
    "Cleaned level 3 (7 - 11), number of boxes changed to walls = 1, extra walls 0\n";

INSTANTIATE_TEST_SUITE_P(
    Options, NormalizedPictureTest,
    testing::Values(
        PictureCase{"Marked", 0, 0, 'N', false,
                    "Normalized level 3 (7 - 11)\n" +
                        Lines({"########", "#X     #", "# @  # #", "#     .#", "########"})},
        PictureCase{"Plain", 0, 0, 'n', false,
                    "Normalized level 3 (7 - 11)\n" +
                        Lines({"########", "##     #", "# @  # #", "#     .#", "########"})},
        PictureCase{"CleanedThenNormalized", 0, 'd', 'N', false,
                    kCleanedMessage +
                        Lines({"########", "##     #", "# @  # #", "#     .#", "########"}) +
                        "Normalized level 3 (7 - 11)\n" +
                        Lines({"########", "#X     #", "# @  # #", "#     .#", "########"})},
        PictureCase{"AfterInternalWalls", 'i', 0, 'N', false,
                    "Normalized level 3 (7 - 11)\n" +
                        Lines({"########", "#X     #", "# @    #", "#     .#", "########"})},
        PictureCase{"NothingForAnIgnoredMan", 0, 'D', 'N', true, ""}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

}  // namespace
