// Key lines of a level file: "Key: value" lines that are not level rows.
// Only TITLE and AUTHOR mean something; the key is folded to upper case and
// compared exactly, so "Titles:" (a plural) or "Sub title:" set nothing.
#ifndef SOKOTWIN_LEVELS_KEY_LINE_H_
#define SOKOTWIN_LEVELS_KEY_LINE_H_

#include <cstdint>

enum class LineKey {
  None,    // no colon: not a key line
  Other,   // a key line with a key we do not use
  Title,
  Author,
};

struct KeyLine {
  LineKey key = LineKey::None;
  // The value, a stretch of the line's own text (may be empty).
  const char* value = nullptr;
  uint32_t valueLength = 0;
};

// Splits a line at its first colon. Key and value lose leading spaces and
// tabs and trailing spaces, tabs, CR and LF; the value keeps its case.
KeyLine ReadKeyLine(const char* text, uint32_t length);

#endif  // SOKOTWIN_LEVELS_KEY_LINE_H_
