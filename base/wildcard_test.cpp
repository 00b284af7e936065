// Tests of the wildcard matching: the byte rules of the POSIX listing, and
// the ".*" rule and caller's comparison that the Windows listing uses.
#include "base/wildcard.h"

#include <gtest/gtest.h>

namespace {

struct WildcardCase {
  const char* name;
  const char* pattern;
  bool matches;
};

TEST(MatchesWildcardsTest, OnlyStarAndQuestionMarkAreWildcards) {
  const WildcardCase cases[] = {
      {"a.txt", "*", true},
      {"levels", "*", true},          // names without a dot too
      {"", "*", true},
      {"levels", "*.*", false},       // no ".*" rule for bytes
      {"a.b.c", "*.c", true},
      {"abc", "a?c", true},
      {"ac", "a?c", false},           // '?' is exactly one
      {"abbc", "a?c", false},
      {"abc", "A*", false},           // case-sensitive
      {"ABC", "a*", false},
      {"a[1]", "a[1]", true},         // '[' is literal
      {"a1", "a[1]", false},
      {"a1", "a[0-9]", false},
      {"aXbXc", "a*b*c", true},
      {"abcabd", "*abd", true},       // needs backtracking
      {"abc", "a*b*c*d", false},
      {"x", "", false},
      {"\xc3\xa9", "?", false},       // '?' is one byte, not one character
      {"\xc3\xa9", "??", true},
      {".", "*", true},               // "." and ".." take part
      {"..", "?", false},
  };
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(c.matches, MatchesWildcards(c.name, c.pattern))
        << "name \"" << c.name << "\" pattern \"" << c.pattern << "\"";
  }
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

TEST(MatchWildcardsDotStarTest, PatternEndingInDotStarAlsoMatchesNamesWithoutTheDot) {
  const WildcardCase cases[] = {
      {"levels", "*.*", true},
      {"a.txt", "*.*", true},
      {"", "*.*", true},
      {"a", "a.*", true},
      {"a.b", "a.*", true},
      {"ab", "a.*", false},
      {"levels", "lev*.*", true},
      {"other", "lev*.*", false},
      {"a.txt", "*.txt", true},       // the rule is for ".*" at the end only
      {"atxt", "*.txt", false},
      {"a", "a.?", false},
      {"a.", "a.*", true},
      {"A.TXT", "a.*", true},         // the caller's comparison ignores case
      {"Levels", "L?VELS", true},
  };
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(c.matches,
              MatchWildcardsDotStar(c.name, c.pattern,
                                    [](char a, char b) { return Upper(a) == Upper(b); }))
        << "name \"" << c.name << "\" pattern \"" << c.pattern << "\"";
  }
}

}  // namespace
