// The level key: its order, making it from a level (stripping, moving the
// packed form), carrying a canonical cell back onto a level's grid, and the
// man's walking distance.
#include "geometry/level_key.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/drawn_levels.h"
#include "geometry/normalize.h"

namespace {

using drawn::Rows;

// Builds a key by hand, without MakeLevelKey. The bytes go into a malloc block one byte larger
// than the form, so an empty form still gets a block. The memcpy is skipped for an empty vector.
std::unique_ptr<LevelKey> Key(std::vector<uint8_t> bytes, int32_t width, int32_t height) {
  auto key = std::make_unique<LevelKey>();
  key->packedSize = static_cast<int32_t>(bytes.size());
  key->packed = static_cast<uint8_t*>(malloc(bytes.size() + 1));
  if (!bytes.empty()) memcpy(key->packed, bytes.data(), bytes.size());
  key->normWidth = width;
  key->normHeight = height;
  return key;
}

// Reduces a comparison to -1, 0 or 1, so the cases fix only its sign. For example, Sign(-7) is 0 -
// 1 = -1.
int Sign(int value) { return (value > 0) - (value < 0); }

// One pair of keys, each given as packed bytes with a canonical width and height.
struct OrderCase {
  const char* name;
  std::vector<uint8_t> aBytes;
  int32_t aWidth, aHeight;
  std::vector<uint8_t> bBytes;
  int32_t bWidth, bHeight;
  int order;  // sign of CompareLevelKeys(a, b)
};

// Lets gtest name a failing case by its name instead of printing its byte vectors.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class CompareLevelKeysTest : public testing::TestWithParam<OrderCase> {};

// Each pair is compared both ways, so a case expecting -1 also needs b against a to give 1.
TEST_P(CompareLevelKeysTest, OrdersBySizeThenWidthHeightAndBytes) {
  const OrderCase& c = GetParam();
  auto a = Key(c.aBytes, c.aWidth, c.aHeight);
  auto b = Key(c.bBytes, c.bWidth, c.bHeight);
  // The two men differ, yet the equal-form cases still expect 0.
  a->normManPos = 1;  // the man is not part of the order
  b->normManPos = 2;
  EXPECT_EQ(Sign(CompareLevelKeys(a.get(), b.get())), c.order);
  EXPECT_EQ(Sign(CompareLevelKeys(b.get(), a.get())), -c.order);
}

// Packed size decides first: one 0xFF byte of a 9 by 9 grid comes before two zero bytes of a 1 by
// 1 grid. Width and then height come next, both ahead of the bytes, so width 1 wins although 0xFF
// is above 0x00. Bytes compare unsigned, so 0x7F comes before 0x80, and the first differing byte
// decides even when it is the last.
INSTANTIATE_TEST_SUITE_P(
    Pairs, CompareLevelKeysTest,
    testing::Values(
        OrderCase{"ShorterFirstWhateverItsBytesAndSize", {0xFF}, 9, 9, {0x00, 0x00}, 1, 1, -1},
        OrderCase{"SameBytesNarrowerFirst", {0xA0}, 1, 2, {0xA0}, 2, 1, -1},
        OrderCase{"WidthBeforeBytes", {0xFF}, 1, 9, {0x00}, 2, 1, -1},
        OrderCase{"HeightBeforeBytes", {0xFF}, 2, 1, {0x00}, 2, 3, -1},
        OrderCase{"BytesAreUnsigned", {0x00, 0x7F}, 2, 2, {0x00, 0x80}, 2, 2, -1},
        OrderCase{"FirstDifferingByteDecides", {0x01, 0xFF, 0xFF, 0xFF, 0xFF}, 3, 3,
                  {0x02, 0x00, 0x00, 0x00, 0x00}, 3, 3, -1},
        OrderCase{"LastByteDecides", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 5, 5,
                  {1, 2, 3, 4, 5, 6, 7, 8, 8}, 5, 5, 1},
        OrderCase{"EqualFormsAreEqual", {0x12, 0x34}, 2, 3, {0x12, 0x34}, 2, 3, 0},
        OrderCase{"EmptyFormsAreEqual", {}, 0, 0, {}, 0, 0, 0}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// A null key sorts before any real key and equals another null, so absent keys still have a place
// in the order.
TEST(CompareLevelKeysTest, AbsentKeysSortFirst) {
  auto key = Key({0x00}, 1, 1);
  EXPECT_EQ(CompareLevelKeys(key.get(), key.get()), 0);
  EXPECT_LT(CompareLevelKeys(nullptr, key.get()), 0);
  EXPECT_GT(CompareLevelKeys(key.get(), nullptr), 0);
  EXPECT_EQ(CompareLevelKeys(nullptr, nullptr), 0);
}

// One interior row holds a man, a box, a box on a target, a target and floor, so each kind of cell
// meets the mask.
const Rows kStripped = {"#######", "#@$*. #", "#######"};

// Each mask runs on a fresh level. Every cell must lose exactly the mask bits, except cells
// reading 0xFF, which must stay 0xFF.
TEST(StripLevelTest, ClearsTheMaskedFlagsOfInteriorCellsOnly) {
  for (uint8_t mask : {uint8_t{0x20}, uint8_t{0x60}}) {
    auto level = drawn::Level(kStripped);
    // The snapshot is taken first because StripLevel changes the grid in place, and the expected
    // bytes come from the old values.
    const std::vector<uint8_t> before(level->grid, level->grid + level->width * level->height);
    StripLevel(level.get(), mask);
    for (int32_t cell = 0; cell < level->width * level->height; ++cell) {
      const bool frame = before[cell] == 0xFF;
      const uint8_t expected = frame ? 0xFF : static_cast<uint8_t>(before[cell] & ~mask);
      EXPECT_EQ(level->grid[cell], expected) << "mask " << int{mask} << ", cell " << cell;
    }
  }
}

// With stripMode 1 the boxes go but the targets stay. The box on a target counts as a target, so
// with the two plain targets that gives 3.
TEST(MakeLevelKeyTest, BoxesRemovedLeaveTargetsAndNoFreeBox) {
  auto level = drawn::Level({"########", "#@$ * .#", "#   $ .#", "########"});
  GeometryOptions options;
  options.stripMode = 1;
  std::unique_ptr<LevelKey> key(MakeLevelKey(level.get(), options));
  EXPECT_EQ(key->freeBoxCount, 0);
  EXPECT_EQ(level->boxCount, 0);
  EXPECT_EQ(level->targetCount, 3);
  // As if the level had been drawn without boxes.
  std::unique_ptr<LevelKey> drawnEmpty(
      MakeLevelKey(drawn::Level({"########", "#@  . .#", "#     .#", "########"}).get(),
                   GeometryOptions()));
  // The key must equal the key of the same walls drawn with targets only, so nothing of the
  // removed boxes stays in the packed form.
  EXPECT_EQ(CompareLevelKeys(key.get(), drawnEmpty.get()), 0);
}

// stripMode 2 clears boxes and targets alike, leaving walls, floor and the man.
TEST(MakeLevelKeyTest, BoxesAndTargetsRemoved) {
  auto level = drawn::Level({"########", "#@$ * .#", "#   $ .#", "########"});
  GeometryOptions options;
  options.stripMode = 2;
  std::unique_ptr<LevelKey> key(MakeLevelKey(level.get(), options));
  EXPECT_EQ(level->boxCount, 0);
  EXPECT_EQ(level->targetCount, 0);
  std::unique_ptr<LevelKey> bare(MakeLevelKey(
      drawn::Level({"########", "#@     #", "#      #", "########"}).get(), GeometryOptions()));
  EXPECT_EQ(CompareLevelKeys(key.get(), bare.get()), 0);
  // A second key of the same level strips again, which changes nothing.
  std::unique_ptr<LevelKey> second(MakeLevelKey(level.get(), options));
  EXPECT_EQ(CompareLevelKeys(key.get(), second.get()), 0);
}

// Two boxes stand on plain floor and one on a target, and freeBoxCount 2 shows that only boxes off
// targets count. Fields that MakeLevelKey takes from nowhere must come out zero or null.
TEST(MakeLevelKeyTest, CopiesTheFieldsAndFreeBoxes) {
  auto level = drawn::Level({"#######", "#@$ *.#", "#  $ .#", "#######"});
  // These are distinct values, so the test can see them copied into the key.
  level->firstLine = 21;
  level->lastLine = 24;
  std::unique_ptr<LevelKey> key(MakeLevelKey(level.get(), GeometryOptions()));
  EXPECT_EQ(key->firstLine, 21);
  EXPECT_EQ(key->lastLine, 24);
  EXPECT_EQ(key->freeBoxCount, 2);
  EXPECT_EQ(key->normWidth, level->normWidth);
  EXPECT_EQ(key->normHeight, level->normHeight);
  EXPECT_EQ(key->normManPos, level->normManPos);
  EXPECT_EQ(key->normTransform, level->normTransform);
  EXPECT_GT(key->packedSize, 0);
  EXPECT_EQ(key->levelNumber, 0);
  EXPECT_EQ(key->group, 0);
  EXPECT_EQ(key->marker, 0);
  EXPECT_EQ(key->next, nullptr);
}

// Normalize leaves a packed form in the level, and MakeLevelKey must take it over and leave the
// level with null and 0. The planted normManPos of 42 reaching the key shows that no second
// normalization ran.
TEST(MakeLevelKeyTest, MovesAPackedFormTheLevelHoldsWithoutNormalizingAgain) {
  auto level = drawn::Level({"#######", "#    @#", "#  ####", "#######"});
  Normalize(level.get(), GeometryOptions());
  // The bytes are copied out now, because level->packed is null once the key is made.
  const std::vector<uint8_t> packed(level->packed, level->packed + level->packedSize);
  const int32_t size = level->packedSize;
  level->normManPos = 42;
  std::unique_ptr<LevelKey> key(MakeLevelKey(level.get(), GeometryOptions()));
  // The key keeps the bytes in a block of their own size.
  EXPECT_EQ(std::vector<uint8_t>(key->packed, key->packed + key->packedSize), packed);
  EXPECT_EQ(key->packedSize, size);
  EXPECT_EQ(level->packed, nullptr);
  EXPECT_EQ(level->packedSize, 0);
  EXPECT_EQ(key->normManPos, 42);
  EXPECT_FALSE(key->manMoved);  // the man walked out, but not in this call
  // Without a packed form the level is normalized anew.
  std::unique_ptr<LevelKey> again(MakeLevelKey(level.get(), GeometryOptions()));
  // Here Normalize runs inside MakeLevelKey, and its cleaning moves the man. That sets manMoved
  // and replaces the 42, while the canonical bytes still match the first key.
  EXPECT_TRUE(again->manMoved);
  EXPECT_NE(again->normManPos, 42);
  EXPECT_EQ(CompareLevelKeys(key.get(), again.get()), 0);
}

// A transform, and the level-grid cell that canonical position 1 should map to under it.
struct MappingCase {
  uint32_t transform;
  int32_t cell;
};

void PrintTo(const MappingCase& c, std::ostream* os) { *os << "transform " << c.transform; }

class KeyPositionToGridTest : public testing::TestWithParam<MappingCase> {};

// A level grid 10 wide and 8 high trimmed by 2 rows and 3 columns; its
// canonical grid is 4 wide and 3 high. Position 1 is row 0, column 1.
TEST_P(KeyPositionToGridTest, UndoesTheTurnAndTheTrim) {
  c_SokobanLevel level;
  level.width = 10;
  level.height = 8;
  level.trimTop = 2;
  level.trimLeft = 3;
  level.normTransform = GetParam().transform;
  EXPECT_EQ(KeyPositionToGrid(1, 4, 3, &level), GetParam().cell);
}

// For transforms 4 to 7 the canonical row and column trade places, so position 1 becomes row 1,
// column 0 before the trim. The low bits then reverse one or both of them, as the expected cells
// show.
INSTANTIATE_TEST_SUITE_P(
    Transforms, KeyPositionToGridTest,
    testing::Values(MappingCase{0, 2 * 10 + 4},    // row 0 + 2, column 1 + 3
                    MappingCase{1, 4 * 10 + 4},    // row (3 - 1 - 0) + 2
                    MappingCase{2, 2 * 10 + 5},    // column (4 - 1 - 1) + 3
                    MappingCase{3, 4 * 10 + 5},    // both reversed
                    MappingCase{4, 3 * 10 + 3},    // row 1 + 2, column 0 + 3
                    MappingCase{5, 3 * 10 + 5},    // row 1 + 2, column 2 + 3
                    MappingCase{6, 4 * 10 + 3},    // row 2 + 2, column 0 + 3
                    MappingCase{7, 4 * 10 + 5}),   // row 2 + 2, column 2 + 3
    [](const testing::TestParamInfo<MappingCase>& info) {
      return "Transform" + std::to_string(info.param.transform);
    });

// Each call fails a different check. The inputs are a negative position, position 12 = 4 * 3 just
// past the canonical grid, a canonical grid with no width or no height, and positions that land
// outside the level's own grid once the trim is added.
TEST(KeyPositionToGridTest, GivesMinusOneOutsideEitherGrid) {
  c_SokobanLevel level;
  level.width = 10;
  level.height = 8;
  level.trimTop = 2;
  level.trimLeft = 3;
  EXPECT_EQ(KeyPositionToGrid(-1, 4, 3, &level), -1);
  EXPECT_EQ(KeyPositionToGrid(12, 4, 3, &level), -1);  // past the canonical grid
  EXPECT_EQ(KeyPositionToGrid(0, 0, 3, &level), -1);
  EXPECT_EQ(KeyPositionToGrid(0, 4, 0, &level), -1);
  level.trimTop = 7;  // row 7 + 1 is below the level's grid
  EXPECT_EQ(KeyPositionToGrid(4, 4, 3, &level), -1);
  level.trimTop = 2;
  level.trimLeft = 9;  // column 9 + 1 is right of it
  EXPECT_EQ(KeyPositionToGrid(1, 4, 3, &level), -1);
}

// Every turn and mirror of an asymmetric level: the canonical man mapped
// back lands on the man of that level's own grid.
TEST(KeyPositionToGridTest, CarriesTheCanonicalManBackOntoEachOrientation) {
  // Each of the eight orientations is a different grid. After normalizing, mapping the man back
  // through that copy's own trim and transform must reach its manPos.
  const Rows rows = {"#########", "#  .  $ #", "# #$#   #", "#  . @  #", "#########"};
  for (uint32_t transform = 0; transform < 8; ++transform) {
    auto level = drawn::Level(drawn::OrientRows(rows, transform));
    Normalize(level.get(), GeometryOptions());
    EXPECT_EQ(KeyPositionToGrid(level->normManPos, level->normWidth, level->normHeight,
                                level.get()),
              level->manPos)
        << "orientation " << transform;
  }
}

// One walk: start and target in text coordinates, a start row below 0 meaning the man, and the
// expected moves, -1 for no walk.
struct DistanceCase {
  const char* name;
  Rows rows;
  int startRow, startColumn;  // -1: the man
  int targetRow, targetColumn;
  int32_t moves;
};

void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }

class ManDistanceTest : public testing::TestWithParam<DistanceCase> {};

// The +1 on row and column steps over a border around the drawn text, and level.width includes
// that border. So row -1, column 0 gives index 1, a border cell, as the FrameCell case uses.
int32_t TextCell(const c_SokobanLevel& level, int row, int column) {
  return (row + 1) * level.width + column + 1;
}

TEST_P(ManDistanceTest, CountsTheMovesOfTheShortestWalk) {
  const DistanceCase& c = GetParam();
  auto level = drawn::Level(c.rows);
  const int32_t start =
      c.startRow < 0 ? level->manPos : TextCell(*level, c.startRow, c.startColumn);
  EXPECT_EQ(ManDistance(level.get(), start, TextCell(*level, c.targetRow, c.targetColumn)),
            c.moves);
}

const Rows kDoorway = {"#######", "#@ #  #", "#  $  #", "#######"};
const Rows kLoop = {"#######", "#@    #", "# ### #", "#     #", "#######"};

// In kDoorway the right room can be entered only through the box's cell, so every target there
// gives -1. In kLoop the man reaches row 3, column 3 in 4 moves round the block, and column 5 in 6
// moves either way round; walking back costs the same.
INSTANTIATE_TEST_SUITE_P(
    Walks, ManDistanceTest,
    testing::Values(DistanceCase{"StartIsTarget", kDoorway, -1, 0, 1, 1, 0},
                    DistanceCase{"Neighbour", kDoorway, -1, 0, 1, 2, 1},
                    DistanceCase{"TwoMoves", kDoorway, -1, 0, 2, 2, 2},
                    DistanceCase{"BoxOnTheOnlyPath", kDoorway, -1, 0, 1, 5, -1},
                    DistanceCase{"TargetHoldsABox", kDoorway, -1, 0, 2, 3, -1},
                    DistanceCase{"TargetIsAWall", kDoorway, -1, 0, 1, 3, -1},
                    DistanceCase{"StartHoldsABox", kDoorway, 2, 3, 1, 2, -1},
                    DistanceCase{"FrameCell", kDoorway, -1, 0, -1, 0, -1},
                    DistanceCase{"AroundTheBlock", kLoop, -1, 0, 3, 3, 4},
                    DistanceCase{"FarCorner", kLoop, -1, 0, 3, 5, 6},
                    DistanceCase{"BackFromTheFarCorner", kLoop, 3, 5, 1, 1, 6}),
    [](const testing::TestParamInfo<DistanceCase>& info) { return std::string(info.param.name); });

// cells is width * height, one past the last index, so it and anything larger are rejected as -1
// is. A default-constructed level gives -1 even with start equal to target.
TEST(ManDistanceTest, GivesMinusOneOutsideTheGridOrWithoutOne) {
  auto level = drawn::Level(kDoorway);
  const int32_t cells = level->width * level->height;
  EXPECT_EQ(ManDistance(level.get(), -1, level->manPos), -1);
  EXPECT_EQ(ManDistance(level.get(), level->manPos, cells), -1);
  EXPECT_EQ(ManDistance(level.get(), cells + 5, level->manPos), -1);
  EXPECT_EQ(ManDistance(level.get(), level->manPos, INT32_MAX), -1);
  c_SokobanLevel empty;
  EXPECT_EQ(ManDistance(&empty, 0, 0), -1);
}

// The expected 4, the straight walk along row 1 from column 1 to column 5, holds only if that
// corridor is still open in the grid that ManDistance reads.
TEST(ManDistanceTest, WalksTheGridAsReadNotTheCleanedOne) {
  // Cleaning fills the dead-end corridor; the walk still goes through it.
  auto level = drawn::Level({"#######", "#@    #", "#  ####", "#######"});
  Normalize(level.get(), GeometryOptions());
  EXPECT_EQ(ManDistance(level.get(), level->manPos, TextCell(*level, 1, 5)), 4);
}

}  // namespace
