// VString: the reference-counted byte string used for all text in memory
// (paths, titles, authors, option values, file lines).
//
// A VString is one pointer to a heap block laid out as
//   int32 references | uint32 capacity | uint32 length | capacity text bytes
// where length counts the terminating zero. A null pointer is the empty
// string and costs no allocation. Copies share the block; a shared block is
// copied before it is written (copy-on-write). Text is bytes, normally
// UTF-8; a NUL byte inside the text is an ordinary byte: use Length(), not
// strlen. Operations that can allocate return false when the allocation
// failed and leave the string unchanged.
#ifndef SOKOTWIN_BASE_VSTRING_H_
#define SOKOTWIN_BASE_VSTRING_H_

#include <cstdint>
#include <string>

class VString {
 public:
  VString() = default;
  explicit VString(const char* text) { Assign(text); }
  VString(const char* text, int count) { Assign(text, count); }
  VString(const VString& other) { AssignShared(other); }
  VString(VString&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  VString& operator=(const VString& other) {
    AssignShared(other);
    return *this;
  }
  VString& operator=(VString&& other) noexcept;
  ~VString() { Release(); }

  // Empty or null text releases the string.
  bool Assign(const char* text) { return Assign(text, -1); }
  // Exactly count bytes of text (-1: up to its terminating zero); 0 releases.
  bool Assign(const char* text, int count);
  // Shares the other's block (self-assignment leaves the string unchanged).
  bool AssignShared(const VString& other);
  void Release();

  // Sets the stored length (terminating zero included) to n; see the growth
  // rules in vstring.cpp. n = 0 releases. New bytes are undefined.
  bool SetSize(uint32_t n);
  // Gives this string a block of its own when the block is shared.
  bool MakeUnique();
  // Opens n undefined bytes at position (clipped to the length).
  bool InsertGap(uint32_t position, uint32_t n);
  // Appends count bytes (-1: up to the terminating zero). Count 0 or null
  // text: nothing happens, true.
  bool Append(const char* text, int count = -1);
  bool Append(const VString& other) {
    return other.IsEmpty() ? true : Append(other.Text(), static_cast<int>(other.Length()));
  }
  // Appends n copies of byte.
  bool AppendChar(char byte, uint32_t n = 1);
  // Removes up to n characters from position on.
  bool Erase(uint32_t n, uint32_t position);
  // Replaces the character at position by n blanks (a tab's expansion).
  bool ExpandToBlanks(uint32_t position, uint32_t n);
  // Ensures capacity >= n + 1; true when the block was reallocated.
  bool Reserve(uint32_t n);

  // Replaces the contents by the UTF-8 form of 16-bit text. count 0 takes
  // units up to a zero unit; otherwise exactly count units (zero units
  // included, as 0x00 bytes). byteOrder 2 swaps the bytes of each unit
  // (big-endian input). A high surrogate followed by a low one becomes one
  // four-byte sequence; an unpaired surrogate becomes U+FFFD. Returns the
  // number of units taken.
  uint32_t AssignUtf16(const uint16_t* units, uint32_t count, int byteOrder);

  // Stored length, terminating zero included; 0 for the null string.
  uint32_t Size() const;
  uint32_t Capacity() const;
  // References on the block; 0 for the null string.
  int32_t References() const;
  // Number of characters (bytes of text).
  uint32_t Length() const {
    uint32_t size = Size();
    return size > 0 ? size - 1 : 0;
  }
  bool IsEmpty() const { return Size() <= 1; }
  bool IsNull() const { return block_ == nullptr; }
  // The text, zero-terminated; "" for the null string, never null.
  const char* Text() const;
  // Writable text: makes the block unique first. Null for the null string.
  char* MutableText();
  // True when both hold the same bytes.
  bool Equals(const char* text) const;
  bool Equals(const VString& other) const;

 private:
  struct Header {
    int32_t references;
    uint32_t capacity;
    uint32_t length;
  };
  Header* header() const { return reinterpret_cast<Header*>(block_); }
  char* text() const { return block_ + sizeof(Header); }
  void Terminate() { text()[header()->length - 1] = 0; }

  char* block_ = nullptr;
};

// Appends the UTF-16 form of zero-terminated UTF-8 text to out, for names
// handed to a platform that wants 16-bit text. True when the text was valid
// UTF-8 throughout; each byte or sequence that is not becomes '?' (a lead
// byte without its continuation bytes, a stray continuation byte, an
// overlong form, a value beyond U+10FFFF). Characters above U+FFFF become a
// surrogate pair, the form that AssignUtf16 turns back into the same bytes.
// A null text appends nothing and gives false; an empty one gives true.
bool Utf8ToUtf16(const char* text, std::u16string* out);

#endif  // SOKOTWIN_BASE_VSTRING_H_
