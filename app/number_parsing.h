// The number forms of the options: a plain run of digits, the ranges of
// -$, -f and -s ("n", "n-m", "-m", "n-", "-") and the signed number of -T.
// Values beyond 32 bits are clamped to the 32-bit range, as the 32-bit C
// conversions clamp them.
#ifndef SOKOTWIN_APP_NUMBER_PARSING_H_
#define SOKOTWIN_APP_NUMBER_PARSING_H_

#include <cstdint>

#include "search/search_settings.h"

// Reads the decimal digits at the start of text into *value (0 when there
// are none) and returns how many characters it consumed. A null text gives
// -1 and leaves *value alone.
int ParseNumber(const char* text, int32_t* value);

// Reads one range form into *range and returns how many characters it
// consumed:
//   "n" -> (n, n)   "n-m" -> (n, m)   "-m" -> (0, m)   "0" -> (0, 0)
//   "n-" -> (n, openHigh)   "-" -> (0, openHigh)
// where openHigh is what a '-' without digits after it leaves as the high
// bound (-1 is open for the box and free-box ranges, 0 for the size
// ranges). A text starting with anything else gives (0, 0) and consumes
// nothing. An empty (or null) text consumes nothing and leaves *range as it
// was, so the field keeps its default.
int ParseRange(const char* text, Range* range, int32_t openHigh);

// The base-10 number at the start of text as the C library's wcstol/strtol
// reads it: leading blanks, an optional sign, digits; 0 when there are no
// digits.
int32_t ParseSignedNumber(const char* text);

#endif  // SOKOTWIN_APP_NUMBER_PARSING_H_
