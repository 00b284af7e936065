// Tests of VString: the null-means-empty rule, block sizes and the growth
// rule, copy-on-write between sharers, the editing operations and the
// UTF-16 to UTF-8 conversion.
#include "base/vstring.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace {

// The string's characters as bytes (embedded NUL bytes included).
std::string Bytes(const VString& s) { return std::string(s.Text(), s.Length()); }

// Three ways of giving no text all end in the null string: no block, so size, capacity and
// references all read 0, and Text() still gives a zero-terminated "" rather than a null pointer.
TEST(VStringTest, EmptyAndNullTextGiveTheNullString) {
  VString fromEmpty("");
  VString fromNull(nullptr);
  VString fromZeroCount("abc", 0);
  for (const VString* s : {&fromEmpty, &fromNull, &fromZeroCount}) {
    EXPECT_TRUE(s->IsNull());
    EXPECT_EQ(s->Size(), 0u);
    EXPECT_EQ(s->Capacity(), 0u);
    EXPECT_EQ(s->References(), 0);
    ASSERT_NE(s->Text(), nullptr);
    EXPECT_STREQ(s->Text(), "");
  }
  VString s("abc");
  // Assigning "" to a string that has a block releases that block rather than keeping a one-byte
  // block.
  s.Assign("");
  EXPECT_TRUE(s.IsNull());
}

// "abc" needs 3 bytes plus the terminating zero, so both size and capacity are 4: a fresh
// assignment leaves no spare room.
TEST(VStringTest, AssignGetsExactlyTheRoomItNeeds) {
  VString s("abc");
  EXPECT_EQ(s.Size(), 4u);
  EXPECT_EQ(s.Capacity(), 4u);
  EXPECT_EQ(s.References(), 1);
  // Four bytes are read so that the terminating zero stored in the block is checked as well.
  EXPECT_EQ(std::string(s.Text(), 4), std::string("abc\0", 4));
}

TEST(VStringTest, NulBytesAreOrdinaryBytes) {
  // With an explicit count the NUL is taken as a character, so the length is 3.
  VString s("a\0b", 3);
  EXPECT_EQ(s.Length(), 3u);
  EXPECT_EQ(Bytes(s), std::string("a\0b", 3));
  s.Append("\0c", 2);
  EXPECT_EQ(Bytes(s), std::string("a\0b\0c", 5));
  // Equals compares every byte, including those after an embedded NUL: the two strings differ only
  // in the last one.
  EXPECT_FALSE(s.Equals(VString("a\0b\0d", 5)));
  EXPECT_TRUE(s.Equals(VString("a\0b\0c", 5)));
  EXPECT_FALSE(s.Equals("a"));  // a C text ends at its first NUL
}

// Copy construction and copy assignment both share one block: one block, three references, one
// text pointer.
TEST(VStringTest, CopiesShareOneBlock) {
  VString a("level");
  VString b(a);
  VString c;
  c = b;
  EXPECT_EQ(a.References(), 3);
  EXPECT_EQ(a.Text(), c.Text());
  c.AssignShared(c);  // itself: nothing changes
  EXPECT_EQ(a.References(), 3);
  // Release drops only this sharer's reference: b becomes null, while a and c keep the block at 2.
  b.Release();
  EXPECT_TRUE(b.IsNull());
  EXPECT_EQ(a.References(), 2);
  // A move hands the pointer over without touching the count, so it stays 2 (a and moved) and c is
  // left null.
  VString moved(std::move(c));
  EXPECT_EQ(a.References(), 2);
  EXPECT_EQ(Bytes(moved), "level");
}

// Every changing operation on one of two sharers leaves the other as it
// was and takes the changed string off the shared block.
struct SharedChange {
  const char* name;
  // Run on the second sharer only.
  std::function<void(VString*)> change;
  // The bytes the changed sharer must hold afterwards.
  const char* changed;
};

// The case's name where a failing test names its parameter.
void PrintTo(const SharedChange& c, std::ostream* os) { *os << c.name; }

class VStringSharedTest : public ::testing::TestWithParam<SharedChange> {};

// Before the change both hold one block with 2 references; afterwards the original must be back to
// 1 reference with different text, and its bytes must be untouched.
TEST_P(VStringSharedTest, ChangeCopiesTheBlockFirst) {
  VString original("abcdef");
  VString sharer(original);
  ASSERT_EQ(original.References(), 2);
  GetParam().change(&sharer);
  EXPECT_EQ(Bytes(original), "abcdef");
  EXPECT_EQ(original.References(), 1);
  EXPECT_EQ(Bytes(sharer), GetParam().changed);
  EXPECT_NE(original.Text(), sharer.Text());
}

// Erase(2, 1) removes "bc" from position 1; ExpandToBlanks(1, 3) turns 'b' into three blanks.
// Reserve and AssignUtf16 are included because they must unshare even though Reserve changes no
// text.
const SharedChange kSharedChanges[] = {
    {"Append", [](VString* s) { s->Append("gh"); }, "abcdefgh"},
    {"AppendChar", [](VString* s) { s->AppendChar('x', 3); }, "abcdefxxx"},
    {"Erase", [](VString* s) { s->Erase(2, 1); }, "adef"},
    {"ExpandOneBlank", [](VString* s) { s->ExpandToBlanks(0, 1); }, " bcdef"},
    {"ExpandThreeBlanks", [](VString* s) { s->ExpandToBlanks(1, 3); }, "a   cdef"},
    {"InsertGap",
     [](VString* s) {
       // The opened byte is undefined, so it is written before the bytes are compared.
       s->InsertGap(0, 1);
       s->MutableText()[0] = '>';
     },
     ">abcdef"},
    {"MutableText", [](VString* s) { s->MutableText()[0] = 'A'; }, "Abcdef"},
    {"Reserve", [](VString* s) { s->Reserve(100); }, "abcdef"},
    {"AssignUtf16",
     [](VString* s) {
       const uint16_t units[] = {0x41, 0};
       // Count 0 reads up to the zero unit; byte order 1 takes the units as they are.
       s->AssignUtf16(units, 0, 1);
     },
     "A"},
};

// Each instantiated case is named after its name field.
INSTANTIATE_TEST_SUITE_P(Operations, VStringSharedTest, ::testing::ValuesIn(kSharedChanges),
                         [](const ::testing::TestParamInfo<SharedChange>& info) {
                           return std::string(info.param.name);
                         });

// a has capacity 51 (50 + 1) and shares it with b. The block b gets from MakeUnique is sized to
// the length, 4, not to a's capacity, and a keeps 51 with one reference.
TEST(VStringTest, MakeUniqueGivesExactlyTheLength) {
  VString a("abc");
  a.Reserve(50);
  VString b(a);
  ASSERT_TRUE(b.MakeUnique());
  EXPECT_EQ(b.Capacity(), 4u);
  EXPECT_EQ(b.References(), 1);
  EXPECT_EQ(a.Capacity(), 51u);
  EXPECT_EQ(a.References(), 1);
}

// b's new block holds only the 4 bytes asked for, with the first 3 copied from the shared
// "abcdef"; a is left as it was.
TEST(VStringTest, SetSizeOfASharedBlockKeepsTheLeadingBytes) {
  VString a("abcdef");
  VString b(a);
  ASSERT_TRUE(b.SetSize(4));
  EXPECT_EQ(b.Capacity(), 4u);
  EXPECT_EQ(std::string(b.Text(), 3), "abc");
  EXPECT_EQ(Bytes(a), "abcdef");
}

// Lowering the size from 7 to 3 keeps capacity 7; only size 0 releases the block.
TEST(VStringTest, SetSizeNeverShrinksTheBlock) {
  VString s("abcdef");
  ASSERT_TRUE(s.SetSize(3));
  EXPECT_EQ(s.Size(), 3u);
  EXPECT_EQ(s.Capacity(), 7u);
  ASSERT_TRUE(s.SetSize(0));
  EXPECT_TRUE(s.IsNull());
}

// Traced: at capacity 3, length 4 needs more room, giving 4 + 10 + 0 = 14. At 102, length 103
// gives 103 + 10 + 10 = 123. At 207, length 208 gives 208 + 10 + 20 = 238.
TEST(VStringTest, RepeatedAppendsGrowByTheRule) {
  // From "ab" (length 3, capacity 3) one character at a time: each growth
  // gives length + 10 + 10 * (capacity / 100).
  const std::vector<uint32_t> expected = {3,   14,  25,  36,  47,  58,  69,  80,
                                          91,  102, 123, 144, 165, 186, 207, 238};
  VString s("ab");
  std::vector<uint32_t> capacities = {s.Capacity()};
  // The loop stops at 230 characters (size 231), within the last capacity of 238, so 228 'x'
  // follow "ab".
  while (s.Length() < 230) {
    ASSERT_TRUE(s.AppendChar('x'));
    if (s.Capacity() != capacities.back()) capacities.push_back(s.Capacity());
    ASSERT_LE(s.Size(), s.Capacity());
  }
  EXPECT_EQ(capacities, expected);
  EXPECT_EQ(Bytes(s), "ab" + std::string(228, 'x'));
}

// The growth rule applies once for the whole append: "abcdefgh" has length 9, giving capacity 19.
// Ten more dashes make 18 characters, size 19, which still fits, so the text pointer is unchanged.
TEST(VStringTest, AppendOfSeveralBytesGrowsOnceWithRoomToSpare) {
  VString s("abc");  // length 4, capacity 4
  ASSERT_TRUE(s.Append("defgh"));
  EXPECT_EQ(s.Capacity(), 19u);  // 9 + 10
  const char* block = s.Text();
  ASSERT_TRUE(s.AppendChar('-', 10));  // 19 bytes: still fits
  EXPECT_EQ(s.Text(), block);
  EXPECT_EQ(Bytes(s), "abcdefgh----------");
}

// A null string gets an exact block of capacity 4, with no growth room added. A null text and a
// zero count each return true and change nothing.
TEST(VStringTest, AppendToNullMakesABlockOfTheText) {
  VString s;
  ASSERT_TRUE(s.Append("xyz"));
  EXPECT_EQ(Bytes(s), "xyz");
  EXPECT_EQ(s.Capacity(), 4u);
  ASSERT_TRUE(s.Append(nullptr));
  ASSERT_TRUE(s.Append("ignored", 0));
  EXPECT_EQ(Bytes(s), "xyz");
  VString t;
  ASSERT_TRUE(t.AppendChar('#', 3));
  EXPECT_EQ(Bytes(t), "###");
}

// Each source lies inside the block being changed. Append(s) doubles "abcd"; then "cda" is taken
// from offset 2 of "abcdabcd"; then Assign takes "abcdcda" from offset 4 of "abcdabcdcda".
TEST(VStringTest, TextFromTheStringsOwnBlock) {
  VString s("abcd");
  ASSERT_TRUE(s.Append(s));  // the source moves when the block grows
  EXPECT_EQ(Bytes(s), "abcdabcd");
  ASSERT_TRUE(s.Append(s.Text() + 2, 3));
  EXPECT_EQ(Bytes(s), "abcdabcdcda");
  ASSERT_TRUE(s.Assign(s.Text() + 4));
  EXPECT_EQ(Bytes(s), "abcdcda");
}

struct EditCase {
  const char* text;
  uint32_t first;   // Erase: n; ExpandToBlanks: position
  uint32_t second;  // Erase: position; ExpandToBlanks: n
  const char* result;
};

// (10, 3) is clipped to the end, leaving "abc". A position equal to the length (6) or an n of 0
// removes nothing. The empty string stays empty, and every case returns true.
TEST(VStringTest, EraseRemovesUpToTheEnd) {
  const EditCase cases[] = {
      {"abcdef", 2, 1, "adef"},  {"abcdef", 10, 3, "abc"}, {"abcdef", 1, 5, "abcde"},
      {"abcdef", 1, 6, "abcdef"}, {"abcdef", 0, 1, "abcdef"}, {"", 3, 0, ""},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " erase " + std::to_string(c.first) + " at " +
                 std::to_string(c.second));
    VString s(c.text);
    EXPECT_TRUE(s.Erase(c.first, c.second));
    EXPECT_EQ(Bytes(s), c.result);
  }
}

// Unlike Assign(""), erasing every character keeps the block: size 1, empty but not null.
TEST(VStringTest, EraseOfEverythingLeavesAnEmptyText) {
  VString s("abc");
  ASSERT_TRUE(s.Erase(3, 0));
  EXPECT_FALSE(s.IsNull());
  EXPECT_EQ(s.Size(), 1u);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_STREQ(s.Text(), "");
}

// n 0 deletes the character ("ab"). Position 3 equals the length, so the blanks are appended.
// Position 4 lies beyond it and changes nothing. The empty string gains three blanks at position
// 0.
TEST(VStringTest, ExpandToBlanksReplacesOneCharacter) {
  const EditCase cases[] = {
      {"a\tb", 1, 4, "a    b"}, {"a\tb", 1, 1, "a b"},   {"a\tb", 1, 0, "ab"},
      {"a\tb", 0, 2, "  \tb"},   {"a\tb", 3, 2, "a\tb  "}, {"a\tb", 4, 2, "a\tb"},
      {"\t", 0, 8, "        "},  {"", 0, 3, "   "},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " expand at " + std::to_string(c.first) + " to " +
                 std::to_string(c.second));
    VString s(c.text);
    EXPECT_TRUE(s.ExpandToBlanks(c.first, c.second));
    EXPECT_EQ(Bytes(s), c.result);
    // The terminating zero must follow each result.
    EXPECT_EQ(s.Text()[s.Length()], '\0');
  }
}

// Reserve on the null string makes a block of capacity 11 (10 + 1) that holds only the terminating
// zero.
TEST(VStringTest, ReserveMakesRoomWithoutChangingTheText) {
  VString s;
  EXPECT_TRUE(s.Reserve(10));
  EXPECT_FALSE(s.IsNull());
  EXPECT_EQ(s.Capacity(), 11u);
  EXPECT_EQ(s.Size(), 1u);
  EXPECT_STREQ(s.Text(), "");
  // Capacity 11 already covers n + 1 for 10, 3 and 0, so each call returns false and the capacity
  // stays 11.
  EXPECT_FALSE(s.Reserve(10));
  EXPECT_FALSE(s.Reserve(3));
  EXPECT_FALSE(s.Reserve(0));
  EXPECT_EQ(s.Capacity(), 11u);

  VString t("abc");
  EXPECT_TRUE(t.Reserve(20));
  EXPECT_EQ(t.Capacity(), 21u);
  EXPECT_EQ(Bytes(t), "abc");
  const char* block = t.Text();
  // 3 + 16 = 19 characters, 20 bytes with the zero, which is within capacity 21, so no
  // reallocation.
  t.Append("0123456789012345");  // 20 characters: fits
  EXPECT_EQ(t.Text(), block);
}

// UINT32_MAX characters would need UINT32_MAX + 1 bytes with the zero, more than a uint32 size
// holds, so the request is refused and the string stays null.
TEST(VStringTest, RequestsThatCannotFitAreRefused) {
  VString null;
  EXPECT_FALSE(null.AppendChar('x', UINT32_MAX));
  EXPECT_TRUE(null.IsNull());
  EXPECT_FALSE(null.Reserve(UINT32_MAX));
  EXPECT_TRUE(null.IsNull());

  VString s("abc");
  // 4 + (UINT32_MAX - 2) and 4 + (UINT32_MAX - 3) both exceed UINT32_MAX; the unchanged text and
  // capacity 4 show that nothing was reallocated.
  EXPECT_FALSE(s.InsertGap(0, UINT32_MAX - 2));
  EXPECT_FALSE(s.AppendChar('x', UINT32_MAX - 3));
  EXPECT_EQ(Bytes(s), "abc");
  EXPECT_EQ(s.Capacity(), 4u);
}

struct Utf16Case {
  const char* name;
  std::vector<uint16_t> units;
  uint32_t count;
  int byteOrder;
  std::string bytes;
  // The number AssignUtf16 must return: units taken, the terminating zero unit not counted.
  uint32_t taken;
};

// The case's name where a failing test names its parameter.
void PrintTo(const Utf16Case& c, std::ostream* os) { *os << c.name; }

class VStringUtf16Test : public ::testing::TestWithParam<Utf16Case> {};

// Starting from other text checks that the conversion replaces the contents rather than appending
// to them.
TEST_P(VStringUtf16Test, ConvertsToUtf8) {
  const Utf16Case& c = GetParam();
  VString s("previous contents");
  EXPECT_EQ(s.AssignUtf16(c.units.data(), c.count, c.byteOrder), c.taken);
  EXPECT_EQ(Bytes(s), c.bytes);
  if (!s.IsNull()) {
    EXPECT_EQ(s.Text()[s.Length()], '\0');
  }
}

// Byte order 3 acts like 1. A pair counts as two units taken. In PairCutByTheCount, count 1 stops
// before the low unit, so the high one is unpaired; in HighHighLow only the first high one is.
const Utf16Case kUtf16Cases[] = {
    {"OneTwoAndThreeBytes", {0x0041, 0x00E9, 0x20AC, 0}, 0, 1, "\x41\xC3\xA9\xE2\x82\xAC", 3},
    {"BigEndian", {0x4100, 0xE900, 0}, 0, 2, "A\xC3\xA9", 2},
    {"OtherByteOrderValuesTakeUnitsAsTheyAre", {0x4100, 0}, 0, 3, "\xE4\x84\x80", 1},
    {"EncodingBoundaries", {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0}, 0, 1,
     "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF", 5},
    {"CountTakesExactlyThatMany", {0x41, 0x42, 0x43, 0x44, 0}, 2, 1, "AB", 2},
    {"ZeroUnitsKeptWithACount", {0x41, 0, 0x42}, 3, 1, std::string("A\0B", 3), 3},
    {"SurrogatePair", {0xD83D, 0xDE00, 0}, 0, 1, "\xF0\x9F\x98\x80", 2},
    {"SurrogatePairBigEndian", {0x3DD8, 0x00DE, 0}, 0, 2, "\xF0\x9F\x98\x80", 2},
    {"HighestPair", {0xDBFF, 0xDFFF, 0}, 0, 1, "\xF4\x8F\xBF\xBF", 2},
    {"LoneHighAtTheEnd", {0x41, 0xD83D, 0}, 0, 1, "A\xEF\xBF\xBD", 2},
    {"HighBeforeAnOrdinaryUnit", {0xD83D, 0x41, 0}, 0, 1, "\xEF\xBF\xBD" "A", 2},
    {"LoneLow", {0xDE00, 0x41, 0}, 0, 1, "\xEF\xBF\xBD" "A", 2},
    {"HighHighLow", {0xD83D, 0xD83D, 0xDE00, 0}, 0, 1, "\xEF\xBF\xBD\xF0\x9F\x98\x80", 3},
    {"PairCutByTheCount", {0xD83D, 0xDE00, 0}, 1, 1, "\xEF\xBF\xBD", 1},
    {"Empty", {0}, 0, 1, "", 0},
};

INSTANTIATE_TEST_SUITE_P(Units, VStringUtf16Test, ::testing::ValuesIn(kUtf16Cases),
                         [](const ::testing::TestParamInfo<Utf16Case>& info) {
                           return std::string(info.param.name);
                         });

// A null pointer with count 4, and a zero first unit with count 0, both take 0 units and release
// the old text.
TEST(VStringTest, AssignUtf16OfNothingGivesTheNullString) {
  VString s("abc");
  EXPECT_EQ(s.AssignUtf16(nullptr, 4, 1), 0u);
  EXPECT_TRUE(s.IsNull());
  const uint16_t empty[] = {0};
  s.Assign("abc");
  EXPECT_EQ(s.AssignUtf16(empty, 0, 1), 0u);
  EXPECT_TRUE(s.IsNull());
}

}  // namespace

// ---- Utf8ToUtf16 ----------------------------------------------------------

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u16string units;
  bool valid;
};

// The case's name where a failing test names its parameter.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8ToUtf16Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16Test, AppendsTheUnitsAndTellsWhetherTheTextWasValid) {
  const Utf8Case& c = GetParam();
  // The leading ">" shows that units are appended and existing contents kept.
  std::u16string out = u">";
  EXPECT_EQ(Utf8ToUtf16(c.bytes.c_str(), &out), c.valid);
  EXPECT_EQ(out, u">" + c.units);
}

// Each malformed sequence gives a single '?'. A five- or six-byte form, an overlong two- or
// three-byte form and a value beyond U+10FFFF each count as one sequence. In SkipStopsAtTheEnd the
// skip ends at the terminating zero.
const Utf8Case kUtf8Cases[] = {
    {"OneTwoAndThreeBytes", "\x41\xC3\xA9\xE0\xA4\x85", u"\x0041\x00E9\x0905", true},
    {"Empty", "", u"", true},
    {"EncodingBoundaries", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF",
     u"\x007F\x0080\x07FF\x0800\xFFFF", true},
    // Beyond U+FFFF: a surrogate pair, as AssignUtf16 reads it back.
    {"FourBytesMakeASurrogatePair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00", true},
    {"HighestCharacter", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF", true},
    {"BeyondTheHighestCharacter", "\xF4\x90\x80\x80" "A", u"?A", false},
    {"FiveAndSixByteForms", "\xF8\x88\x80\x80\x80\xFC\x84\x80\x80\x80\x80", u"??", false},
    {"Overlong", "\xC0\x80", u"?", false},
    {"OverlongThreeBytes", "\xE0\x80\xAF" "x", u"?x", false},
    {"StrayContinuationByte", "\x80" "A", u"?A", false},
    {"FeAndFf", "\xFE\xFF", u"??", false},
    // An ASCII byte where a continuation was due is read on its own.
    {"CutByAnAsciiByte", "\xE2\x82" "A", u"?A", false},
    // A lead byte there: it and the bytes still due after it are passed over.
    {"CutByALeadByte", "\xE2\xC3\xA9\x41\x42", u"?B", false},
    {"EndsInsideASequence", "\x41\xE2\x82", u"A?", false},
    {"SkipStopsAtTheEnd", "\xE2\xC3", u"?", false},
};

INSTANTIATE_TEST_SUITE_P(Bytes, Utf8ToUtf16Test, ::testing::ValuesIn(kUtf8Cases),
                         [](const ::testing::TestParamInfo<Utf8Case>& info) {
                           return std::string(info.param.name);
                         });

// A null text leaves out untouched and reports false.
TEST(Utf8ToUtf16NullTest, NullTextAppendsNothingAndIsNotValid) {
  std::u16string out = u"x";
  EXPECT_FALSE(Utf8ToUtf16(nullptr, &out));
  EXPECT_EQ(out, u"x");
}

// The character above U+FFFF becomes a surrogate pair, which AssignUtf16 (count 0, units as they
// are) joins back into the same four bytes.
TEST(Utf8ToUtf16RoundTripTest, AssignUtf16GivesBackTheSameBytes) {
  const std::string text = "Sokoban \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 levels";
  std::u16string units;
  ASSERT_TRUE(Utf8ToUtf16(text.c_str(), &units));
  VString back;
  back.AssignUtf16(reinterpret_cast<const uint16_t*>(units.c_str()), 0, 1);
  EXPECT_EQ(Bytes(back), text);
}
