// Digit runs, ranges and signed numbers of the options, including the
// clamping of numbers that do not fit in 32 bits.
#include "app/number_parsing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct NumberCase {
  const char* text;
  int consumed;
  int32_t value;
};

TEST(ParseNumberTest, ReadsLeadingDigits) {
  // In the last four cases every digit is still consumed (30 for the longest text), while the
  // stored value stops at INT32_MAX.
  const NumberCase cases[] = {
      {"", 0, 0},
      {"abc", 0, 0},
      {"-5", 0, 0},  // a sign is not a digit
      {" 5", 0, 0},
      {"12", 2, 12},
      {"007x", 3, 7},
      {"0", 1, 0},
      {"2147483647", 10, INT32_MAX},
      {"2147483648", 10, INT32_MAX},
      {"99999999999", 11, INT32_MAX},
      {"123456789012345678901234567890", 30, INT32_MAX},
  };
  for (const NumberCase& c : cases) {
    // value starts at 42 so that a case expecting 0 proves ParseNumber wrote the value rather than
    // leaving it untouched.
    int32_t value = 42;
    EXPECT_EQ(ParseNumber(c.text, &value), c.consumed) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

TEST(ParseNumberTest, NullTextLeavesTheValueAlone) {
  int32_t value = 42;
  EXPECT_EQ(ParseNumber(nullptr, &value), -1);
  EXPECT_EQ(value, 42);
}

// openHigh is the high bound a trailing '-' leaves. consumed, low and high are what ParseRange
// must return and store.
struct RangeCase {
  const char* text;
  int32_t openHigh;
  int consumed;
  int32_t low;
  int32_t high;
};

TEST(ParseRangeTest, ReadsEveryForm) {
  const RangeCase cases[] = {
      {"5", -1, 1, 5, 5},
      {"3-7", -1, 3, 3, 7},
      {"-4", -1, 2, 0, 4},
      {"0", -1, 1, 0, 0},
      {"5-", -1, 2, 5, -1},  // n or more
      {"-", -1, 1, 0, -1},   // any
      {"5-", 0, 2, 5, 0},    // the size ranges' open bound
      {"-", 0, 1, 0, 0},
      {"5-x", -1, 2, 5, -1},
      {"10x20", 0, 2, 10, 10},  // stops where the columns begin
      {"3-7abc", -1, 3, 3, 7},
      {"x20", 0, 0, 0, 0},
      {"99999999999-99999999999", -1, 23, INT32_MAX, INT32_MAX},
  };
  for (const RangeCase& c : cases) {
    // The range starts at (77, 88) so each case shows both fields overwritten. This includes
    // "x20", which consumes nothing yet sets (0, 0).
    Range range{77, 88};
    EXPECT_EQ(ParseRange(c.text, &range, c.openHigh), c.consumed) << '"' << c.text << '"';
    EXPECT_EQ(range.low, c.low) << '"' << c.text << '"';
    EXPECT_EQ(range.high, c.high) << '"' << c.text << '"';
  }
}

TEST(ParseRangeTest, EmptyTextKeepsTheDefault) {
  // Both the empty string and null return before any field is written, unlike "x20" above.
  for (const char* text : {"", static_cast<const char*>(nullptr)}) {
    Range range{-1, -1};
    EXPECT_EQ(ParseRange(text, &range, 0), 0);
    EXPECT_EQ(range.low, -1);
    EXPECT_EQ(range.high, -1);
  }
}

// "- 5" and "--5" give 0 because only one sign is read and no digit follows it. "-99999999999"
// saturates its magnitude just past INT32_MAX, and negating that lands exactly on INT32_MIN.
TEST(ParseSignedNumberTest, ReadsLikeTheCLibrary) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"", 0},
      {"x", 0},
      {"12", 12},
      {"12abc", 12},
      {"-5", -5},
      {"+7", 7},
      {" \t-3z", -3},
      {"- 5", 0},
      {"--5", 0},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"99999999999", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-99999999999", INT32_MIN},
      {"-123456789012345678901234567890", INT32_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseSignedNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
