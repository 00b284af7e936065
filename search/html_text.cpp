// Text made safe for an HTML page (see html_text.h).
#include "search/html_text.h"

#include <cstdint>

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The length of the valid UTF-8 sequence at text (shortest form, no
// surrogates, at most U+10FFFF), or 0.
size_t SequenceLength(const unsigned char* text, size_t left) {
  const unsigned char lead = text[0];
  size_t length = 0;
  uint32_t low = 0;
  uint32_t code = 0;
  // Lead bytes below 0x80 stand alone; 0x80 to 0xC1 (continuation bytes, and leads whose two-byte
  // value would fall below 0x80) and 0xF5 up reach the final else and give 0.
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    // low is the smallest code point that needs this many bytes; a smaller decoded value is an
    // overlong form.
    low = 0x80;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = 0x800;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = 0x10000;
    code = lead & 0x07;
  } else {
    return 0;
  }
  // Checked before any continuation byte is read, so a sequence cut off by the end never reads
  // beyond left bytes.
  if (left < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((text[i] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (text[i] & 0x3F);
  }
  if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

void AppendHtmlText(const char* text, size_t length, std::string* out) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  size_t at = 0;
  while (at < length) {
    const unsigned char c = bytes[at];
    switch (c) {
      case '&': *out += "&amp;"; ++at; continue;
      case '<': *out += "&lt;"; ++at; continue;
      case '>': *out += "&gt;"; ++at; continue;
      case '"': *out += "&quot;"; ++at; continue;
      case '\'': *out += "&#39;"; ++at; continue;
      default: break;
    }
    // Checked before SequenceLength, which would accept these bytes as one-byte sequences; only
    // tab and newline pass.
    if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
      *out += kReplacement;
      ++at;
      continue;
    }
    const size_t sequence = SequenceLength(bytes + at, length - at);
    // Only the first byte is replaced and the scan resumes at the next, so each byte of a bad
    // sequence may give its own U+FFFD.
    if (sequence == 0) {
      *out += kReplacement;
      ++at;
      continue;
    }
    out->append(text + at, sequence);
    at += sequence;
  }
}

void AppendHtmlText(const std::string& text, std::string* out) {
  AppendHtmlText(text.data(), text.size(), out);
}
