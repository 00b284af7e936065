// The row test and row trimming (see level_rows.h).
#include "levels/level_rows.h"

#include <cstring>

bool IsFillerChar(char c) { return c == '-' || c == '=' || c == '_' || c == ' '; }

bool IsRowChar(char c) {
  // memchr rather than strchr: strchr would find the terminating zero.
  static const char kCells[] = "wW#o.b$B*MP+mp@";
  return IsFillerChar(c) || (c != 0 && memchr(kCells, c, sizeof kCells - 1) != nullptr);
}

bool IsLevelRow(const char* text, uint32_t length, bool levelOpen) {
  uint32_t n = 0;
  while (n < length && IsFillerChar(text[n])) ++n;
  if (n < length) {
    if (text[n] != '#' && text[n] != '*') return false;
    // The characters before text[n] are filler, which belongs to the row set.
    for (uint32_t i = n + 1; i < length; ++i) {
      if (!IsRowChar(text[i])) return false;
    }
    return true;
  }
  if (!levelOpen) return false;
  return memchr(text, '-', length) != nullptr || memchr(text, '_', length) != nullptr;
}

uint32_t TrimmedRowLength(const char* text, uint32_t length) {
  while (length > 0) {
    char c = text[length - 1];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
    --length;
  }
  return length;
}

void TrimRowEnd(VString* row) {
  uint32_t length = row->Length();
  uint32_t kept = TrimmedRowLength(row->Text(), length);
  if (kept < length) row->Erase(length - kept, kept);
}
