// VString: block management, copy-on-write, growth rule and the UTF-16 to
// UTF-8 conversion (see vstring.h for the block layout).
#include "base/vstring.h"

#include <cstdlib>
#include <cstring>

namespace {

// Bytes in front of the text in every block, so a block holding capacity bytes of text is
// kHeaderSize + capacity bytes long, and text() begins kHeaderSize bytes into it.
const uint32_t kHeaderSize = 12;

// True when text points into the block, so writing into this string could move or free the bytes
// being read from.
bool Overlaps(const char* text, const char* block, uint32_t blockSize) {
  return block != nullptr && text >= block && text < block + blockSize;
}

// The unit at index, byte-swapped for big-endian input.
uint32_t UnitAt(const uint16_t* units, uint32_t index, bool swap) {
  uint16_t u = units[index];
  if (swap) u = static_cast<uint16_t>((u >> 8) | (u << 8));
  return u;
}

// The character that starts at units[*index] (of count units), moving *index
// past it. A high surrogate followed by a low one is one character above
// U+FFFF; a surrogate without its partner becomes U+FFFD.
uint32_t DecodeUtf16(const uint16_t* units, uint32_t count, bool swap, uint32_t* index) {
  // Example: 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and *index moves
  // on by two.
  uint32_t u = UnitAt(units, (*index)++, swap);
  if (u < 0xD800 || u > 0xDFFF) return u;
  // A high surrogate as the last unit, or one followed by a unit outside DC00..DFFF, falls through
  // to U+FFFD; the following unit is then left to be decoded on its own.
  if (u <= 0xDBFF && *index < count) {
    uint32_t low = UnitAt(units, *index, swap);
    if (low >= 0xDC00 && low <= 0xDFFF) {
      ++*index;
      return 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  return 0xFFFD;
}

// Writes c as UTF-8 to out (when out is not null); returns the byte count.
uint32_t EncodeUtf8(uint32_t c, char* out) {
  // With a null out only the length is counted, which lets AssignUtf16 measure the whole text
  // before writing it.
  if (c < 0x80) {
    if (out) out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    if (out) {
      out[0] = static_cast<char>(0xC0 | (c >> 6));
      out[1] = static_cast<char>(0x80 | (c & 0x3F));
    }
    return 2;
  }
  if (c < 0x10000) {
    if (out) {
      out[0] = static_cast<char>(0xE0 | (c >> 12));
      out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out[2] = static_cast<char>(0x80 | (c & 0x3F));
    }
    return 3;
  }
  if (out) {
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
  }
  return 4;
}

// The number of bytes of the UTF-8 sequence that lead begins (0 for a byte
// that cannot begin one) and the value bits the lead byte carries.
int SequenceLength(uint8_t lead, uint32_t* bits) {
  // Example: lead 0xE4 matches mask 0xF0 with pattern 0xE0, so length is 3 and the value bits are
  // 0x04. Five- and six-byte leads are accepted here and turned away afterwards by the range check
  // in Utf8ToUtf16.
  static const struct {
    uint8_t mask, pattern;
    int length;
  } kLeads[] = {{0x80, 0x00, 1}, {0xE0, 0xC0, 2}, {0xF0, 0xE0, 3},
                {0xF8, 0xF0, 4}, {0xFC, 0xF8, 5}, {0xFE, 0xFC, 6}};
  for (const auto& lead_form : kLeads) {
    if ((lead & lead_form.mask) == lead_form.pattern) {
      *bits = lead & static_cast<uint8_t>(~lead_form.mask);
      return lead_form.length;
    }
  }
  return 0;
}

// The smallest value that a sequence of length bytes may carry.
uint32_t SmallestValue(int length) {
  // Indexed by sequence length. A value below its entry is an overlong form: C0 80 decodes to 0,
  // which is below 0x80.
  static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};
  return kSmallest[length];
}

void AppendUnits(uint32_t c, std::u16string* out) {
  if (c < 0x10000) {
    out->push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    // 0x1F600 becomes 0xF600 after subtracting 0x10000, giving 0xD800 + 0x3D and 0xDC00 + 0x200.
    out->push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out->push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

}  // namespace

// Each bad sequence adds one '?' and clears the result, but decoding still runs on to the
// terminating zero. Units are appended to out, which is not cleared first.
bool Utf8ToUtf16(const char* text, std::u16string* out) {
  if (text == nullptr) return false;
  const uint8_t* at = reinterpret_cast<const uint8_t*>(text);
  bool valid = true;
  while (*at != 0) {
    uint32_t value = 0;
    int length = SequenceLength(*at, &value);
    ++at;
    if (length == 0) {  // a continuation byte, 0xFE or 0xFF
      out->push_back(u'?');
      valid = false;
      continue;
    }
    int expected = length - 1;
    // Example: C3 A9 starts with bits 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
    while (expected > 0 && (*at & 0xC0) == 0x80) {
      value = (value << 6) | (*at & 0x3F);
      ++at;
      --expected;
    }
    if (expected > 0) {
      out->push_back(u'?');
      valid = false;
      if (*at == 0) break;  // the text ends inside the sequence
      // A lead byte at this point, together with as many bytes after it as were still due, is
      // skipped and not decoded.
      if (*at >= 0xC0) {
        // A lead byte where a continuation byte was due: it and the bytes
        // still due after it are passed over.
        for (int skip = 0; skip <= expected && *at != 0; ++skip) ++at;
      }
      continue;  // a byte below 0x80 is decoded on its own
    }
    if (value < SmallestValue(length) || value > 0x10FFFF) {
      out->push_back(u'?');
      valid = false;
      continue;
    }
    AppendUnits(value, out);
  }
  return valid;
}

// The guard keeps a self-move from releasing the block it is about to take; other is left null.
VString& VString::operator=(VString&& other) noexcept {
  if (this != &other) {
    Release();
    block_ = other.block_;
    other.block_ = nullptr;
  }
  return *this;
}

// A null text, a zero count or an empty string leaves the string null. A negative count means the
// text ends at its zero byte. Returns false on allocation failure or when the length will not fit.
bool VString::Assign(const char* text, int count) {
  if (text == nullptr || count == 0) {
    Release();
    return true;
  }
  size_t length = count < 0 ? strlen(text) : static_cast<size_t>(count);
  if (length == 0) {
    Release();
    return true;
  }
  if (length >= UINT32_MAX) return false;  // length and terminator must fit
  uint32_t n = static_cast<uint32_t>(length);
  if (block_ && Overlaps(text, block_, kHeaderSize + header()->capacity)) {
    // SetSize could realloc or free the block that text points into, so the bytes go into a block
    // of their own first and this string then shares it.
    VString copy(text, static_cast<int>(n));  // the source lives in our own block
    if (copy.IsNull()) return false;
    return AssignShared(copy);
  }
  if (!SetSize(n + 1)) return false;
  memcpy(this->text(), text, n);
  Terminate();
  return true;
}

bool VString::AssignShared(const VString& other) {
  // Without this check, Release could free the block (one reference) just before it was adopted.
  if (other.block_ == block_) return true;
  Release();
  block_ = other.block_;
  if (block_) header()->references += 1;
  return true;
}

void VString::Release() {
  if (!block_) return;
  // References is signed; the block is freed once it drops to zero or below.
  if (--header()->references <= 0) free(block_);
  block_ = nullptr;
}

// n counts the terminator as well. A shared block is never resized in place: the first min(length,
// n) bytes are copied into a private block, and the old block's count is lowered before block_ is
// switched over.
bool VString::SetSize(uint32_t n) {
  if (n == 0) {
    Release();
    return true;
  }
  if (block_ && header()->references > 1) {
    char* fresh = static_cast<char*>(malloc(static_cast<size_t>(n) + kHeaderSize));
    if (!fresh) return false;
    uint32_t keep = header()->length < n ? header()->length : n;
    memcpy(fresh, block_, kHeaderSize);
    memcpy(fresh + kHeaderSize, text(), keep);
    header()->references -= 1;
    block_ = fresh;
    header()->capacity = n;
    header()->references = 1;
    header()->length = n;
    return true;
  }
  // A shrink, or a growth that still fits the capacity, only sets the length and keeps the bytes.
  if (block_ && (header()->length >= n || header()->capacity >= n)) {
    header()->length = n;
    return true;
  }
  // When block_ is null, realloc allocates a new block, so the header fields must all be set
  // afterwards.
  char* grown = static_cast<char*>(realloc(block_, static_cast<size_t>(n) + kHeaderSize));
  if (!grown) return false;
  block_ = grown;
  header()->references = 1;
  header()->capacity = n;
  header()->length = n;
  return true;
}

bool VString::MakeUnique() {
  // The private copy gets a capacity equal to its length, so any later growth reallocates.
  if (!block_ || header()->references <= 1 || header()->capacity == 0) return true;
  uint32_t length = header()->length;
  char* fresh = static_cast<char*>(malloc(static_cast<size_t>(length) + kHeaderSize));
  if (!fresh) return false;
  memcpy(fresh, block_, kHeaderSize + length);
  header()->references -= 1;
  block_ = fresh;
  header()->capacity = length;
  header()->references = 1;
  return true;
}

// Opens n bytes at position by moving the tail, which includes the terminator, up by n. The gap's
// contents are left for the caller to fill.
bool VString::InsertGap(uint32_t position, uint32_t n) {
  if (!block_) return SetSize(n);
  uint32_t length = header()->length;
  uint32_t capacity = header()->capacity;
  if (position > length) position = length;
  if (n > UINT32_MAX - length) return false;
  if (length + n > capacity) {
    // Leaves slack of 10 plus 10% of the old capacity. Example: length 190, capacity 200, n 20
    // gives room 190 + 20 + 10 + 20 = 240.
    uint64_t room = uint64_t{length} + n + 10 + 10 * (capacity / 100);
    if (room > UINT32_MAX) room = UINT32_MAX;
    if (!SetSize(static_cast<uint32_t>(room))) return false;
    // SetSize set the length to room, so it is put back here so that the next call ends at exactly
    // length + n.
    header()->length = length;
  }
  if (!SetSize(length + n)) return false;
  memmove(text() + position + n, text() + position, length - position);
  return true;
}

bool VString::Append(const char* text, int count) {
  if (text == nullptr || count == 0) return true;
  size_t length = count < 0 ? strlen(text) : static_cast<size_t>(count);
  if (length == 0) return true;
  if (length >= UINT32_MAX) return false;
  uint32_t n = static_cast<uint32_t>(length);
  if (block_ && Overlaps(text, block_, kHeaderSize + header()->capacity)) {
    VString copy(text, static_cast<int>(n));
    if (copy.IsNull()) return false;
    return Append(copy.Text(), static_cast<int>(n));
  }
  if (!block_) return Assign(text, static_cast<int>(n));
  // The header length includes the terminator, so the new bytes go over it, and Terminate writes a
  // new one.
  uint32_t end = header()->length - 1;
  if (!InsertGap(end, n)) return false;
  memcpy(this->text() + end, text, n);
  Terminate();
  return true;
}

bool VString::AppendChar(char byte, uint32_t n) {
  if (n == 0) return true;
  uint32_t end;
  if (!block_) {
    // Checking n first keeps n + 1 from wrapping to 0.
    if (n == UINT32_MAX || !SetSize(n + 1)) return false;
    end = 0;
  } else {
    end = header()->length - 1;
    if (!InsertGap(end, n)) return false;
  }
  if (n == 1) {
    text()[end] = byte;
  } else {
    memset(text() + end, byte, n);
  }
  Terminate();
  return true;
}

bool VString::Erase(uint32_t n, uint32_t position) {
  uint32_t characters = Length();
  if (position >= characters || n == 0) return true;
  // Example: 10 characters (header length 11), position 7, n 5 is clamped to 3, and 11 - 7 - 3 = 1
  // byte is moved, namely the terminator.
  if (n > characters - position) n = characters - position;
  if (!MakeUnique()) return false;
  uint32_t length = header()->length;
  memmove(text() + position, text() + position + n, length - position - n);
  header()->length = length - n;
  if (header()->length == 0) Release();
  return true;
}

// Replaces the character at position with n blanks. Example: "abc" at position 1 with n 3 opens a
// gap of 2 after the 'b', then blanks positions 1 to 3, giving "a   c". With n 0 the character is
// removed; at the end, n blanks are appended.
bool VString::ExpandToBlanks(uint32_t position, uint32_t n) {
  uint32_t characters = Length();
  if (position > characters) return true;
  if (position == characters) return AppendChar(' ', n);
  if (n == 0) return Erase(1, position);
  if (n > 1) {
    if (!InsertGap(position + 1, n - 1)) return false;
  } else if (!MakeUnique()) {
    return false;
  }
  memset(text() + position, ' ', n);
  return true;
}

bool VString::Reserve(uint32_t n) {
  if (n == 0 || n == UINT32_MAX) return false;
  if (block_ && header()->capacity >= n + 1) {
    if (header()->length == 0 && MakeUnique()) {
      header()->length = 1;
      text()[0] = 0;
    }
    return false;
  }
  uint32_t length = block_ ? header()->length : 0;
  if (block_ && header()->references > 1) {
    char* fresh = static_cast<char*>(malloc(static_cast<size_t>(n) + 1 + kHeaderSize));
    if (!fresh) return false;
    memcpy(fresh, block_, kHeaderSize + length);
    header()->references -= 1;
    block_ = fresh;
  } else {
    char* grown = static_cast<char*>(realloc(block_, static_cast<size_t>(n) + 1 + kHeaderSize));
    if (!grown) return false;
    block_ = grown;
  }
  header()->references = 1;
  // The capacity includes room for the terminator, so n characters fit without a further
  // allocation.
  header()->capacity = n + 1;
  header()->length = length;
  if (length == 0) {
    header()->length = 1;
    text()[0] = 0;
  }
  return true;
}

uint32_t VString::AssignUtf16(const uint16_t* units, uint32_t count, int byteOrder) {
  // Releasing first means that any failure or empty input leaves the string null, and the call
  // then returns 0.
  Release();
  if (units == nullptr) return 0;
  uint32_t taken = count;
  // A count of 0 means the units run up to a zero unit.
  if (taken == 0) {
    while (units[taken] != 0) ++taken;
  }
  if (taken == 0) return 0;
  bool swap = byteOrder == 2;
  // First measure, then write into a block of exactly the size needed.
  uint64_t bytes = 0;
  for (uint32_t i = 0; i < taken;) {
    bytes += EncodeUtf8(DecodeUtf16(units, taken, swap, &i), nullptr);
  }
  // The byte total is in 64 bits so that it cannot wrap; one byte more is needed for the
  // terminator.
  if (bytes >= UINT32_MAX || !SetSize(static_cast<uint32_t>(bytes) + 1)) return 0;
  char* out = text();
  for (uint32_t i = 0; i < taken;) {
    out += EncodeUtf8(DecodeUtf16(units, taken, swap, &i), out);
  }
  Terminate();
  return taken;
}

uint32_t VString::Size() const { return block_ ? header()->length : 0; }

uint32_t VString::Capacity() const { return block_ ? header()->capacity : 0; }

int32_t VString::References() const { return block_ ? header()->references : 0; }

// A null string reads as an empty text.
const char* VString::Text() const { return block_ ? text() : ""; }

char* VString::MutableText() {
  // Returns null for a null string. A shared block is copied first, so writes through the pointer
  // never reach other strings.
  if (!block_ || !MakeUnique()) return nullptr;
  return text();
}

bool VString::Equals(const char* other) const {
  // A null other compares as the empty text.
  size_t n = other ? strlen(other) : 0;
  return Length() == n && memcmp(Text(), other ? other : "", n) == 0;
}

// A shared block (AssignShared) is the same text: not compared again.
bool VString::Equals(const VString& other) const {
  // Same block means same bytes, and two null strings also match here.
  if (block_ == other.block_) return true;
  return Length() == other.Length() && memcmp(Text(), other.Text(), Length()) == 0;
}
