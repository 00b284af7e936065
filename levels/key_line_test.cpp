// Key lines: the key's folding and trimming, the value's trimming.
#include "levels/key_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One line to classify: name becomes the test's name and what PrintTo prints, line is handed to
// ReadKeyLine with its full byte length, and key and value are what the split must give.
struct KeyCase {
  const char* name;
  std::string line;
  LineKey key;
  std::string value;
};

// The case's name where a failing test names its parameter.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyLineTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyLineTest, SplitsKeyAndValue) {
  const KeyCase& c = GetParam();
  // The length comes from size(), not from strlen, so the NUL inside "ValueWithNul" stays part of
  // the line; ReadKeyLine finds the colon with memchr.
  KeyLine k = ReadKeyLine(c.line.data(), static_cast<uint32_t>(c.line.size()));
  EXPECT_EQ(static_cast<int>(k.key), static_cast<int>(c.key)) << c.line;
  // With no colon ReadKeyLine returns at once, leaving value null and valueLength 0, so the value
  // is only compared for key lines.
  if (c.key != LineKey::None) {
    EXPECT_EQ(std::string(k.value, k.valueLength), c.value) << c.line;
  }
}

// KeyIs folds only a to z, so the high bytes in "NonAsciiNotFolded" never match and give Other. An
// empty key matches no name and is also Other.
const KeyCase kKeyCases[] = {
    {"Title", "Title: Level One", LineKey::Title, "Level One"},
    {"LowerCase", "title: x", LineKey::Title, "x"},
    {"UpperCase", "AUTHOR: Jane Doe", LineKey::Author, "Jane Doe"},
    {"MixedCaseKey", "aUtHoR:Someone", LineKey::Author, "Someone"},
    {"BlankBeforeColon", "Title : abc", LineKey::Title, "abc"},
    {"NoBlankAfterColon", "Title:abc", LineKey::Title, "abc"},
    {"LeadingBlanksAndTabs", " \t Title:\t  abc", LineKey::Title, "abc"},
    {"TrailingBlanks", "Author: Ann Lee \t\r\n", LineKey::Author, "Ann Lee"},
    {"ValueKeepsCase", "title: MiXeD cAsE", LineKey::Title, "MiXeD cAsE"},
    {"ValueKeepsColons", "Title: a: b", LineKey::Title, "a: b"},
    {"EmptyValue", "Title:", LineKey::Title, ""},
    {"BlankValue", "Author:   ", LineKey::Author, ""},
    {"Plural", "Titles: abc", LineKey::Other, "abc"},
    {"PluralAuthor", "Authors: a, b", LineKey::Other, "a, b"},
    {"InnerBlank", "Ti tle: abc", LineKey::Other, "abc"},
    {"OtherKey", "Comment: abc", LineKey::Other, "abc"},
    {"EmptyKey", ": abc", LineKey::Other, "abc"},
    {"NoColon", "Title abc", LineKey::None, ""},
    {"ValueWithNul", std::string("Title: a\0b", 10), LineKey::Title, std::string("a\0b", 3)},
    {"NonAsciiNotFolded", "T\xC3\x8DTLE: x", LineKey::Other, "x"},
};

// Each case's name becomes its test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Lines, KeyLineTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
