// The row test and row trimming (see level_rows.h).
#include "levels/level_rows.h"

#include <cstring>

namespace {

constexpr uint8_t kFiller = 1;
constexpr uint8_t kCell = 2;

// The class of every byte: filler, cell character, or neither (0).
struct RowCharTable {
  constexpr RowCharTable() : of() {
    for (char c : {'-', '=', '_', ' '}) of[static_cast<uint8_t>(c)] = kFiller;
    for (const char* c = "wW#o.b$B*MP+mp@"; *c != 0; ++c) of[static_cast<uint8_t>(*c)] = kCell;
  }
  uint8_t of[256];
};
constexpr RowCharTable kRowChars;

uint8_t ClassOf(char c) { return kRowChars.of[static_cast<uint8_t>(c)]; }

}  // namespace

bool IsFillerChar(char c) { return ClassOf(c) == kFiller; }

bool IsRowChar(char c) { return ClassOf(c) != 0; }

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
