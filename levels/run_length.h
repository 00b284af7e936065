// DecodeRunLength: run-length text, the short form in which levels are
// copied to the clipboard and exchanged: "4-7#|4-#2-.2-#|...". A line made
// only of counts (digits), row characters, "|" and parentheses, holding at
// least one digit, "|" or "(", is run-length text. A count (1 to 4 digits,
// at most 9999) repeats the character or the parenthesised group after it
// (groups nest: "2(3(#-)#)"); "|" ends a row, and a "|" at the very end is
// optional. "-" and "_" stand for floor, as in text rows.
//
// A line that only looks like it (a count at its end or before "|" or ")",
// unbalanced parentheses, a count above 9999, or more than
// kMaxRunLengthBytes once decoded) is no run-length text: it is read as
// any other line.
#ifndef SOKOTWIN_LEVELS_RUN_LENGTH_H_
#define SOKOTWIN_LEVELS_RUN_LENGTH_H_

#include <cstddef>
#include <string>
#include <vector>

// The most bytes one line may decode to: a level's cell limit
// (level_builder.h), so that no line decodes to more than a level can hold.
constexpr size_t kMaxRunLengthBytes = size_t{1} << 24;

// True when text[0..length) is run-length text; rows then holds its rows
// in order (a row may be empty). False leaves rows empty.
bool DecodeRunLength(const char* text, size_t length, std::vector<std::string>* rows);

#endif  // SOKOTWIN_LEVELS_RUN_LENGTH_H_
