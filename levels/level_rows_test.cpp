// The row test: which lines start, continue or end a level.
#include "levels/level_rows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One line for IsLevelRow: levelOpen is passed as its third argument, and row is the answer
// expected.
struct RowCase {
  const char* name;
  std::string text;
  bool levelOpen;
  bool row;
};

// The case's name where a failing test names its parameter.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class RowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowTest, Classifies) {
  const RowCase& c = GetParam();
  // The explicit length keeps the NUL of "NulInside", which falls outside the row set.
  EXPECT_EQ(IsLevelRow(c.text.data(), static_cast<uint32_t>(c.text.size()), c.levelOpen), c.row)
      << "line \"" << c.text << "\"";
}

// "EqualsAndSpaces" is no row even with a level open, because a filler-only line needs a "-" or
// "_". "TargetFirst" fails because the first non-filler character must be "#" or "*".
const RowCase kRowCases[] = {
    {"Walls", "#####", false, true},
    {"IndentedWalls", "   #  #", false, true},
    {"BoxOnTargetFirst", "*#$.@#", false, true},
    {"FillerBeforeWall", "-=_ #", false, true},
    {"AllCellCharacters", "#wW#o.b$B*MP+mp@ -=_", false, true},
    {"TrailingFiller", "#  --", false, true},
    {"BoxFirst", "$###", false, false},
    {"TargetFirst", " .##", true, false},
    {"ManFirst", "@#", true, false},
    {"WallLetterFirst", "W###", false, false},
    {"LetterInside", "#  x #", false, false},
    {"TabInside", "#\t#", false, false},
    {"TitleLine", "Title: #1", true, false},
    {"NulInside", std::string("#\0#", 3), false, false},
    {"HighByteInside", "#\xC3\xA9#", false, false},
    {"Empty", "", true, false},
    {"SpacesOnly", "   ", true, false},
    {"DashesWithLevelOpen", "-----", true, true},
    {"DashesWithoutLevel", "-----", false, false},
    {"UnderscoreAndSpaces", "  _ ", true, true},
    {"EqualsAndSpaces", "== ==", true, false},
};

INSTANTIATE_TEST_SUITE_P(Lines, RowTest, ::testing::ValuesIn(kRowCases),
                         [](const ::testing::TestParamInfo<RowCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(TrimRowEnd, RemovesTrailingBlanksOnly) {
  VString row("  #\t# \t\r\n ");
  TrimRowEnd(&row);
  // Trimming walks back from the end and stops at the first "#", so the tab between the walls
  // stays.
  EXPECT_TRUE(row.Equals("  #\t#"));

  VString blanks(" \t ");
  TrimRowEnd(&blanks);
  // A row of blanks alone trims down to length zero.
  EXPECT_TRUE(blanks.IsEmpty());

  // A shared row is trimmed in a copy of its own.
  VString shared("## ");
  VString other(shared);
  TrimRowEnd(&shared);
  EXPECT_TRUE(shared.Equals("##"));
  EXPECT_TRUE(other.Equals("## "));
}

}  // namespace
