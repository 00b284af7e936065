// Splitting a "Key: value" line and recognising its key (see key_line.h).
#include "levels/key_line.h"

#include <cstring>

namespace {

bool IsLeadingBlank(char c) { return c == ' ' || c == '\t'; }
bool IsTrailingBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Narrows [*begin, *end) to its text without surrounding blanks.
void TrimStretch(const char** begin, const char** end) {
  while (*begin < *end && IsLeadingBlank(**begin)) ++*begin;
  while (*end > *begin && IsTrailingBlank((*end)[-1])) --*end;
}

// Case-folded (a-z only) exact comparison of a key with an upper-case name.
bool KeyIs(const char* key, size_t length, const char* name) {
  if (length != strlen(name)) return false;
  for (size_t i = 0; i < length; ++i) {
    char c = key[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != name[i]) return false;
  }
  return true;
}

}  // namespace

KeyLine ReadKeyLine(const char* text, uint32_t length) {
  KeyLine result;
  const char* colon = static_cast<const char*>(memchr(text, ':', length));
  if (colon == nullptr) return result;

  const char* keyBegin = text;
  const char* keyEnd = colon;
  TrimStretch(&keyBegin, &keyEnd);
  const char* valueBegin = colon + 1;
  const char* valueEnd = text + length;
  TrimStretch(&valueBegin, &valueEnd);

  size_t keyLength = static_cast<size_t>(keyEnd - keyBegin);
  if (KeyIs(keyBegin, keyLength, "TITLE")) {
    result.key = LineKey::Title;
  } else if (KeyIs(keyBegin, keyLength, "AUTHOR")) {
    result.key = LineKey::Author;
  } else {
    result.key = LineKey::Other;
  }
  result.value = valueBegin;
  result.valueLength = static_cast<uint32_t>(valueEnd - valueBegin);
  return result;
}
