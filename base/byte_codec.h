// ByteWriter and ByteReader: records as bytes in a fixed order, for files
// the program writes and reads back itself. Numbers are little-endian
// whatever the machine, in 8, 32 or 64 bits; a text is its length (32
// bits) and its bytes. The reader never reads past its end: a read that
// would fails, and every read after it fails too, so that a caller may
// read a whole record and test once.
#ifndef SOKOTWIN_BASE_BYTE_CODEC_H_
#define SOKOTWIN_BASE_BYTE_CODEC_H_

#include <cstddef>
#include <cstdint>
#include <string>

class ByteWriter {
 public:
  explicit ByteWriter(std::string* out) : out_(out) {}

  void U8(uint8_t value) { out_->push_back(static_cast<char>(value)); }
  void U32(uint32_t value) { Unsigned(value); }
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void U64(uint64_t value) { Unsigned(value); }
  void I64(int64_t value) { U64(static_cast<uint64_t>(value)); }
  void Bytes(const void* data, size_t count) {
    out_->append(static_cast<const char*>(data), count);
  }
  void Text(const char* data, size_t count) {
    U32(static_cast<uint32_t>(count));
    Bytes(data, count);
  }
  void Text(const std::string& text) { Text(text.data(), text.size()); }

 private:
  template <typename Number>
  void Unsigned(Number value) {
    for (size_t i = 0; i < sizeof value; ++i) U8(static_cast<uint8_t>(value >> (8 * i)));
  }

  std::string* out_;
};

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}

  bool ok() const { return ok_; }
  size_t Left() const { return ok_ ? static_cast<size_t>(end_ - at_) : 0; }

  uint8_t U8() {
    const uint8_t* byte = Take(1);
    return byte != nullptr ? *byte : 0;
  }
  uint32_t U32() { return Unsigned<uint32_t>(); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint64_t U64() { return Unsigned<uint64_t>(); }
  int64_t I64() { return static_cast<int64_t>(U64()); }
  // The next count bytes, borrowed from the reader's data; null when fewer
  // are left (or count is 0).
  const uint8_t* Bytes(size_t count) { return count > 0 ? Take(count) : nullptr; }
  std::string Text() {
    size_t count = 0;
    const char* bytes = TextBytes(&count);
    return std::string(bytes, count);
  }
  // A text's bytes, borrowed from the reader's data, and *count; an empty
  // text (or none left) gives a valid pointer and 0.
  const char* TextBytes(size_t* count) {
    *count = U32();
    const uint8_t* bytes = Bytes(*count);
    if (bytes == nullptr) *count = 0;
    return bytes != nullptr ? reinterpret_cast<const char*>(bytes) : "";
  }

 private:
  // 0 when too few bytes are left.
  template <typename Number>
  Number Unsigned() {
    const uint8_t* bytes = Take(sizeof(Number));
    Number value = 0;
    for (size_t i = sizeof(Number); bytes != nullptr && i > 0; --i) {
      value = static_cast<Number>((value << 8) | bytes[i - 1]);
    }
    return value;
  }

  const uint8_t* Take(size_t count) {
    if (!ok_ || static_cast<size_t>(end_ - at_) < count) {
      ok_ = false;
      return nullptr;
    }
    const uint8_t* taken = at_;
    at_ += count;
    return taken;
  }

  const uint8_t* at_;
  const uint8_t* end_;
  bool ok_ = true;
};

#endif  // SOKOTWIN_BASE_BYTE_CODEC_H_
