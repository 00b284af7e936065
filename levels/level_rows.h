// Which lines of a level file are level rows, and the trimming that rows
// get. A line is bytes with a length: a NUL byte is an ordinary character
// here (it belongs to no row set, so such a line is never a row).
#ifndef SOKOTWIN_LEVELS_LEVEL_ROWS_H_
#define SOKOTWIN_LEVELS_LEVEL_ROWS_H_

#include <cstdint>

#include "base/vstring.h"

// "-", "=", "_" and space: blank-looking characters that may pad a row.
bool IsFillerChar(char c);
// The filler characters and the cell characters "wW#o.b$B*MP+mp@".
bool IsRowChar(char c);

// The row test. A line is a row when its first non-filler character is "#"
// or "*" and every character belongs to the row set; a line of filler
// characters only is a row when a level is open and the line holds a "-" or
// an "_" (so a line of "-----" continues a level but never starts one).
bool IsLevelRow(const char* text, uint32_t length, bool levelOpen);
inline bool IsLevelRow(const VString& line, bool levelOpen) {
  return IsLevelRow(line.Text(), line.Length(), levelOpen);
}

// Length of text without its trailing spaces, tabs, CR and LF.
uint32_t TrimmedRowLength(const char* text, uint32_t length);
// Removes the trailing spaces, tabs, CR and LF of a row in place.
void TrimRowEnd(VString* row);

#endif  // SOKOTWIN_LEVELS_LEVEL_ROWS_H_
