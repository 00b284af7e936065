// DecodeRunLength: what is run-length text and what only looks like it,
// the counts, groups and row ends, and the limits.
#include "levels/run_length.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// One line to decode, whether it decodes, and the rows expected; name labels the case in failure
// output and becomes the generated test name.
struct DecodeCase {
  const char* name;
  std::string line;
  bool decoded;
  Rows rows;
};

// Printing only the name keeps a failing parameter readable, since a line like the 9999-character
// case would otherwise be dumped whole.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class DecodeRunLengthTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeRunLengthTest, Decodes) {
  const DecodeCase& c = GetParam();
  // Starting with a leftover row checks that DecodeRunLength clears rows both when it decodes and
  // when it returns false.
  Rows rows = {"left over"};
  EXPECT_EQ(DecodeRunLength(c.line.data(), c.line.size(), &rows), c.decoded);
  EXPECT_EQ(rows, c.rows);
}

// Counts apply to the character or group right after them: "4-7#" gives 4 '-' then 7 '#',
// "----#######"; "2(3(#-)#)" repeats "#-#-#-#" twice.
const DecodeCase kCases[] = {
    {"rows with counts", "4-7#|4-#2-.2-#|###", true, {"----#######", "----#--.--#", "###"}},
    {"a trailing bar is optional", "3#|#@#|3#|", true, {"###", "#@#", "###"}},
    {"floor as underscore and blank", "#2_@ #", true, {"#__@ #"}},
    {"an empty row between bars", "#||#", true, {"#", "", "#"}},
    {"a bar alone is one empty row", "|", true, {""}},
    {"a group", "2(#-)#", true, {"#-#-#"}},
    {"nested groups", "2(3(#-)#)", true, {"#-#-#-##-#-#-#"}},
    {"a group holding row ends", "#|2(#@|)#", true, {"#", "#@", "#@", "#"}},
    {"a group without a count", "(#$)", true, {"#$"}},
    {"a count of 0 gives nothing", "#0$#", true, {"##"}},
    {"the largest count", "9999#", true, {std::string(9999, '#')}},
    {"leading zeros do not count as size", "00012#", true, {std::string(12, '#')}},
    {"every row character", "#@+$*.pPmMbBowW-_= |", true, {"#@+$*.pPmMbBowW-_= "}},
    {"a letter that is no cell", "3#O|", false, {}},
    {"a plain row is no run-length text", "#@$.#", false, {}},
    {"a count at the end", "3#2", false, {}},
    {"a count before a bar", "#3|#", false, {}},
    {"a count before a closing parenthesis", "(#3)", false, {}},
    {"an unclosed group", "2(#-", false, {}},
    {"a closing parenthesis too many", "#)#|", false, {}},
    {"a count above 9999", "10000#", false, {}},
    {"a title with a number", "Level 12", false, {}},
    {"a number alone", "2001", false, {}},
};

// gtest names may hold only letters, digits and underscores, so every other character becomes '_':
// "a count of 0 gives nothing" turns into "a_count_of_0_gives_nothing". Names must stay distinct
// after this mapping.
INSTANTIATE_TEST_SUITE_P(Lines, DecodeRunLengthTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) {
                             name += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

// Groups multiply: a line may not decode to more than a level can hold,
// however it nests, and nothing of it is kept.
TEST(DecodeRunLengthLimitTest, ALineDecodingPastTheLimitIsNoRunLengthText) {
  // 4096 × 4096 is 2^24, exactly kMaxRunLengthBytes, accepted because the check is "greater than";
  // one more '#' passes it. In "0(9999(9999#))" the inner group alone reaches 99,980,001 bytes
  // before the count 0 is applied, so it fails while being built. The 100,000 nested groups decode
  // to one '#' without recursion.
  const struct {
    std::string line;
    bool decoded;
  } cases[] = {
      {"4096(4096#)", true},                  // exactly the limit
      {"4096(4096#)#", false},                // one byte past it
      {"9999(9999(9999(9999#)))", false},     // 10^16 bytes
      {"0(9999(9999#))#", false},             // discarded later, but too large on the way
      {std::string(100000, '(') + "#" + std::string(100000, ')'), true},  // deep, small
  };
  for (const auto& c : cases) {
    Rows rows;
    EXPECT_EQ(DecodeRunLength(c.line.data(), c.line.size(), &rows), c.decoded)
        << c.line.substr(0, 30);
    // A line over the limit must leave no partial rows behind, however far it got.
    if (!c.decoded) {
      EXPECT_TRUE(rows.empty());
    }
  }
}

}  // namespace
