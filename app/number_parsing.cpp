// Digit runs, ranges and signed numbers of the options (see
// number_parsing.h). Digits are accumulated in 64 bits and the sum is held
// just past the 32-bit limit, so no length of digits can overflow.
#include "app/number_parsing.h"

#include <cstdint>

namespace {

const int64_t kSaturated = int64_t{INT32_MAX} + 1;  // enough to clamp both signs

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The C library's isspace in the "C" locale, without its locale lookup.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Consumes the digits at text; *magnitude saturates at kSaturated.
int ReadDigits(const char* text, int64_t* magnitude) {
  int count = 0;
  int64_t sum = 0;
  while (IsDigit(text[count])) {
    sum = sum * 10 + (text[count] - '0');
    if (sum > kSaturated) sum = kSaturated;
    ++count;
  }
  *magnitude = sum;
  return count;
}

int32_t ClampToInt32(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace

int ParseNumber(const char* text, int32_t* value) {
  if (text == nullptr) return -1;
  int64_t magnitude = 0;
  int count = ReadDigits(text, &magnitude);
  *value = ClampToInt32(magnitude);
  return count;
}

int ParseRange(const char* text, Range* range, int32_t openHigh) {
  if (text == nullptr || text[0] == 0) return 0;
  int consumed = ParseNumber(text, &range->low);
  if (text[consumed] != '-') {
    range->high = range->low;
    return consumed;
  }
  const char* after = text + consumed + 1;
  int highDigits = ParseNumber(after, &range->high);
  if (highDigits == 0) range->high = openHigh;
  return consumed + 1 + highDigits;
}

int32_t ParseSignedNumber(const char* text) {
  while (IsBlank(*text)) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  int64_t magnitude = 0;
  ReadDigits(text, &magnitude);
  return ClampToInt32(negative ? -magnitude : magnitude);
}
