// BuildLevel: cell characters, the margin rule, dropped rows, the man and
// the cases that give no level.
#include "levels/level_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::vector<VString> Rows(const std::vector<std::string>& lines) {
  std::vector<VString> rows;
  for (const std::string& line : lines) {
    rows.emplace_back(line.data(), static_cast<int>(line.size()));
  }
  return rows;
}

std::unique_ptr<c_SokobanLevel> Build(const std::vector<std::string>& lines, int number = 1) {
  std::vector<VString> rows = Rows(lines);
  const std::vector<VString> before = rows;
  std::unique_ptr<c_SokobanLevel> level(BuildLevel(rows.data(), rows.size(), number));
  for (size_t r = 0; r < rows.size(); ++r) {
    EXPECT_TRUE(rows[r].Equals(before[r])) << "row " << r << " is left as it was";
  }
  return level;
}

// The grid as text, one string per grid row: '~' frame, ' ' floor, '#' wall,
// '$' box, '.' target, '*' box on target, '?' anything else.
std::vector<std::string> Picture(const c_SokobanLevel& level) {
  std::vector<std::string> picture;
  for (int r = 0; r < level.height; ++r) {
    std::string line;
    for (int c = 0; c < level.width; ++c) {
      switch (level.grid[r * level.width + c]) {
        case 0xFF: line += '~'; break;
        case 0x00: line += ' '; break;
        case 0x01: line += '#'; break;
        case 0x20: line += '$'; break;
        case 0x40: line += '.'; break;
        case 0x60: line += '*'; break;
        default: line += '?'; break;
      }
    }
    picture.push_back(line);
  }
  return picture;
}

TEST(BuildLevel, SmallLevelWithFrame) {
  auto level = Build({"#####", "#@$.#", "#####"}, 7);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->width, 7);
  EXPECT_EQ(level->height, 5);
  EXPECT_EQ(level->number, 7);
  EXPECT_EQ(level->manPos, 2 * 7 + 2);
  EXPECT_FALSE(level->severalMen);
  EXPECT_EQ(level->grid[16], 0x00);
  EXPECT_EQ(level->grid[17], 0x20);
  EXPECT_EQ(level->grid[18], 0x40);
  EXPECT_EQ(Picture(*level), (std::vector<std::string>{
                                 "~~~~~~~",
                                 "~#####~",
                                 "~# $.#~",
                                 "~#####~",
                                 "~~~~~~~",
                             }));
  // Nothing else of the record is set by the builder.
  EXPECT_EQ(level->firstLine, 0);
  EXPECT_TRUE(level->author.IsNull());
  EXPECT_TRUE(level->title.IsNull());
}

struct CellCase {
  char character;
  uint8_t value;
  bool man;
};

// The case's name where a failing test names its parameter.
void PrintTo(const CellCase& c, std::ostream* os) { *os << "character '" << c.character << "'"; }

class CellCharacterTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellCharacterTest, GivesCellValue) {
  const CellCase& c = GetParam();
  auto level = Build({std::string("#") + c.character + "#"});
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->width, 5);
  const int cell = 1 * 5 + 2;
  EXPECT_EQ(level->grid[cell], c.value) << "character '" << c.character << "'";
  EXPECT_EQ(level->manPos, c.man ? cell : -1) << "character '" << c.character << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Characters, CellCharacterTest,
    ::testing::Values(CellCase{'#', 0x01, false}, CellCase{'W', 0x01, false},
                      CellCase{'w', 0x01, false}, CellCase{'$', 0x20, false},
                      CellCase{'b', 0x20, false}, CellCase{'*', 0x60, false},
                      CellCase{'B', 0x60, false}, CellCase{'.', 0x40, false},
                      CellCase{'o', 0x40, false}, CellCase{'@', 0x00, true},
                      CellCase{'m', 0x00, true}, CellCase{'p', 0x00, true},
                      CellCase{'+', 0x40, true}, CellCase{'M', 0x40, true},
                      CellCase{'P', 0x40, true}, CellCase{' ', 0x00, false},
                      CellCase{'-', 0x00, false}, CellCase{'_', 0x00, false},
                      CellCase{'=', 0x00, false}, CellCase{'x', 0x00, false}));

TEST(BuildLevel, MarginComesFromWallsOnly) {
  // The first "#" of both rows stands at index 2; the "*" left of it goes.
  auto level = Build({"  ####", " *#  #"});
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->width, 6);
  EXPECT_EQ(Picture(*level), (std::vector<std::string>{
                                 "~~~~~~",
                                 "~####~",
                                 "~#  #~",
                                 "~~~~~~",
                             }));
}

TEST(BuildLevel, MarginIsTheSmallestWallIndex) {
  auto level = Build({"    ###", "  ###@#", "    ###"});
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->width, 7);
  EXPECT_EQ(Picture(*level), (std::vector<std::string>{
                                 "~~~~~~~",
                                 "~  ###~",
                                 "~### #~",
                                 "~  ###~",
                                 "~~~~~~~",
                             }));
  EXPECT_EQ(level->manPos, 2 * 7 + 4);
}

TEST(BuildLevel, ShortRowsAreFloorToTheRight) {
  auto level = Build({"#####", "#@#", "#"});
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(Picture(*level), (std::vector<std::string>{
                                 "~~~~~~~",
                                 "~#####~",
                                 "~# #  ~",
                                 "~#    ~",
                                 "~~~~~~~",
                             }));
}

TEST(BuildLevel, TrailingBlanksDoNotWidenTheLevel) {
  auto level = Build({"###  \t", "#@# \r\n", "###"});
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->width, 5);
  EXPECT_EQ(level->height, 5);
}

TEST(BuildLevel, OuterEmptyRowsAreDroppedInnerOnesKept) {
  // The margin is 2. Rows not longer than the margin become empty; the
  // empty ones at either end are dropped, one in the middle stays as a row
  // of floor.
  auto level = Build({"--", "  ##", "", "  #@", "*", ""});
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->height, 5);
  EXPECT_EQ(level->width, 4);
  EXPECT_EQ(Picture(*level), (std::vector<std::string>{
                                 "~~~~",
                                 "~##~",
                                 "~  ~",
                                 "~# ~",
                                 "~~~~",
                             }));
  EXPECT_EQ(level->manPos, 3 * 4 + 2);
}

TEST(BuildLevel, SeveralMenTakeTheLeftmostOfTheLowestRow) {
  auto level = Build({"#@#@#", "#p#m#", "#####"});
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->manPos, 2 * 7 + 2);
  EXPECT_TRUE(level->severalMen);

  auto later = Build({"#  @#", "#   #", "#####"});
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->manPos, 1 * 7 + 4);
  EXPECT_FALSE(later->severalMen);

  // Two men in the row that holds the level's man, and one on a target.
  for (const char* row : {"#@ @#", "#+ @#", "#@ +#"}) {
    auto pair = Build({"#####", row, "#####"});
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->severalMen) << row;
  }
}

TEST(BuildLevel, RowsThatGiveNoLevel) {
  // Only "*": no "#", so the margin is the first row's full length.
  EXPECT_EQ(Build({"***", "**"}), nullptr);
  EXPECT_EQ(Build({}), nullptr);
  EXPECT_EQ(Build({"", "   "}), nullptr);
  EXPECT_EQ(Build({"  \t", "\r\n"}), nullptr);
}

// Rows of the given count and width, all sharing one block, so that even a
// huge level costs the test little memory.
std::vector<VString> SharedRows(uint32_t count, uint32_t width) {
  VString row;
  row.AppendChar('#', static_cast<int>(width));
  row.MutableText()[1] = '@';
  return std::vector<VString>(count, row);
}

struct SizeCase {
  const char* name;
  uint32_t rows;
  uint32_t columns;
  bool tooLarge;
};

// The case's name where a failing test names its parameter.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class BuildLevelSizeTest : public testing::TestWithParam<SizeCase> {};

// A grid over the cell limit (or over 32 bits) gives a level that has no
// grid and no man but keeps its size and number, so that the run can name
// it; up to the limit the grid is made.
TEST_P(BuildLevelSizeTest, GridUpToTheLimitElseAMarkedLevel) {
  const SizeCase& c = GetParam();
  std::vector<VString> rows = SharedRows(c.rows, c.columns);
  std::unique_ptr<c_SokobanLevel> level(BuildLevel(rows.data(), rows.size(), 7));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->tooLarge, c.tooLarge);
  EXPECT_EQ(level->grid == nullptr, c.tooLarge);
  EXPECT_EQ(level->manPos == -1, c.tooLarge);
  EXPECT_EQ(level->number, 7);
  EXPECT_EQ(level->height, static_cast<int32_t>(c.rows + 2));
  EXPECT_EQ(level->width, static_cast<int32_t>(c.columns + 2));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BuildLevelSizeTest,
    testing::Values(
        // 4096 x 4096 cells, frame included: exactly the limit.
        SizeCase{"AtTheLimit", 4094, 4094, false},
        SizeCase{"OneRowOver", 4095, 4094, true},
        SizeCase{"LongNarrowCorridor", 3, 50000, false},
        SizeCase{"OneRowTooWide", 1, static_cast<uint32_t>(kMaxLevelCells), true},
        // 50 000 x 50 000: the cell count does not even fit 32 bits.
        SizeCase{"Over32Bits", 50000, 50000, true}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

}  // namespace
