// VString: block management, copy-on-write, growth rule and the UTF-16 to
// UTF-8 conversion (see vstring.h for the block layout).
#include "base/vstring.h"

#include <cstdlib>
#include <cstring>

namespace {

const uint32_t kHeaderSize = 12;

bool Overlaps(const char* text, const char* block, uint32_t blockSize) {
  return block != nullptr && text >= block && text < block + blockSize;
}

}  // namespace

VString& VString::operator=(VString&& other) noexcept {
  if (this != &other) {
    Release();
    block_ = other.block_;
    other.block_ = nullptr;
  }
  return *this;
}

bool VString::Assign(const char* text) {
  if (text == nullptr || *text == 0) {
    Release();
    return true;
  }
  return Assign(text, -1);
}

bool VString::Assign(const char* text, int count) {
  if (text == nullptr || count == 0) {
    Release();
    return true;
  }
  uint32_t n = count < 0 ? static_cast<uint32_t>(strlen(text)) : static_cast<uint32_t>(count);
  if (n == 0) {
    Release();
    return true;
  }
  if (block_ && Overlaps(text, block_, kHeaderSize + header()->capacity)) {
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
  if (other.block_ == block_) return true;
  Release();
  block_ = other.block_;
  if (block_) header()->references += 1;
  return true;
}

void VString::Release() {
  if (!block_) return;
  if (--header()->references <= 0) free(block_);
  block_ = nullptr;
}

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
  if (block_ && (header()->length >= n || header()->capacity >= n)) {
    header()->length = n;
    return true;
  }
  char* grown = static_cast<char*>(realloc(block_, static_cast<size_t>(n) + kHeaderSize));
  if (!grown) return false;
  block_ = grown;
  header()->references = 1;
  header()->capacity = n;
  header()->length = n;
  return true;
}

bool VString::MakeUnique() {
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

bool VString::InsertGap(uint32_t position, uint32_t n) {
  if (!block_) return SetSize(n);
  uint32_t length = header()->length;
  uint32_t capacity = header()->capacity;
  if (position > length) position = length;
  if (length + n > capacity) {
    uint32_t room = length + n + 10 + 10 * (capacity / 100);
    if (!SetSize(room)) return false;
    header()->length = length;
  }
  if (!SetSize(length + n)) return false;
  memmove(text() + position + n, text() + position, length - position);
  return true;
}

bool VString::Append(const char* text, int count) {
  if (text == nullptr || count == 0) return true;
  uint32_t n = count < 0 ? static_cast<uint32_t>(strlen(text)) : static_cast<uint32_t>(count);
  if (n == 0) return true;
  if (block_ && Overlaps(text, block_, kHeaderSize + header()->capacity)) {
    VString copy(text, static_cast<int>(n));
    if (copy.IsNull()) return false;
    return Append(copy.Text(), static_cast<int>(n));
  }
  if (!block_) return Assign(text, static_cast<int>(n));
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
    if (!SetSize(n + 1)) return false;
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
  if (n > characters - position) n = characters - position;
  if (!MakeUnique()) return false;
  uint32_t length = header()->length;
  memmove(text() + position, text() + position + n, length - position - n);
  header()->length = length - n;
  if (header()->length == 0) Release();
  return true;
}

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
  if (n == 0) return false;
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
  header()->capacity = n + 1;
  header()->length = length;
  if (length == 0) {
    header()->length = 1;
    text()[0] = 0;
  }
  return true;
}

uint32_t VString::AssignUtf16(const uint16_t* units, uint32_t count, int byteOrder) {
  Release();
  if (units == nullptr) return 0;
  // Worst case is three bytes per unit; reserve once instead of growing.
  uint32_t taken = 0;
  if (count == 0) {
    while (units[taken] != 0) ++taken;
  } else {
    taken = count;
  }
  if (taken == 0) return 0;
  if (!Reserve(taken * 3)) return 0;
  auto unit_at = [&](uint32_t i) -> uint32_t {
    uint16_t u = units[i];
    if (byteOrder == 2) u = static_cast<uint16_t>((u >> 8) | (u << 8));
    return u;
  };
  char* out = text();
  uint32_t used = 0;
  for (uint32_t i = 0; i < taken; ++i) {
    uint32_t u = unit_at(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < taken) {
      uint32_t low = unit_at(i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        uint32_t c = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        out[used++] = static_cast<char>(0xF0 | (c >> 18));
        out[used++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out[used++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[used++] = static_cast<char>(0x80 | (c & 0x3F));
        ++i;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;  // unpaired surrogate
    if (u < 0x80) {
      out[used++] = static_cast<char>(u);
    } else if (u < 0x800) {
      out[used++] = static_cast<char>(0xC0 | (u >> 6));
      out[used++] = static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out[used++] = static_cast<char>(0xE0 | (u >> 12));
      out[used++] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out[used++] = static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  header()->length = used + 1;
  Terminate();
  if (used == 0) Release();
  return taken;
}

uint32_t VString::Size() const { return block_ ? header()->length : 0; }

uint32_t VString::Capacity() const { return block_ ? header()->capacity : 0; }

int32_t VString::References() const { return block_ ? header()->references : 0; }

const char* VString::Text() const { return block_ ? text() : ""; }

char* VString::MutableText() {
  if (!block_ || !MakeUnique()) return nullptr;
  return text();
}

bool VString::Equals(const char* other) const {
  size_t n = other ? strlen(other) : 0;
  return Length() == n && memcmp(Text(), other ? other : "", n) == 0;
}

bool VString::Equals(const VString& other) const {
  return Length() == other.Length() && memcmp(Text(), other.Text(), Length()) == 0;
}
