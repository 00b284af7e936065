// Md5 (see md5.h): the four rounds of RFC 1321 over 64-byte blocks, words
// read and the digest written in little-endian order whatever the machine.
#include "base/md5.h"

#include <cstring>

namespace {

// Shift amounts, four per round.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Sine constants: floor(abs(sin(i + 1)) * 2^32).
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613,
    0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193,
    0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d,
    0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122,
    0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
    0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244,
    0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb,
    0xeb86d391};

// n must be 1 to 31, since a shift by 32 is undefined; kShift holds only values from 4 to 23.
uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Building the word from shifted bytes gives the same result on any byte order; for example, bytes
// 01 02 03 04 give 0x04030201.
uint32_t LoadLittleEndian(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// One step of a round: a = b + ((a + f + word + sine) <<< shift), then the
// four words turn over (a <- d <- c <- b).
void Step(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d, uint32_t f, uint32_t word, int i) {
  // i picks the sine constant directly and the shift by round (i / 16) and position (i % 4); for
  // example, step 17 uses kShift[1][1], which is 9.
  const uint32_t rotated = RotateLeft(a + f + kSine[i] + word, kShift[i / 16][i % 4]);
  // Renaming the words instead of moving results costs nothing extra, and after 64 steps (16 full
  // turns) a, b, c and d are back in place.
  a = d;
  d = c;
  c = b;
  b += rotated;
}

}  // namespace

// Each byte gives its high nibble then its low nibble, so 0x90 gives "90"; counts above 16 are cut
// to 16.
std::string Md5Digest::Hex(size_t byteCount, bool upperCase) const {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  if (byteCount > sizeof(bytes)) byteCount = sizeof(bytes);
  std::string text;
  for (size_t i = 0; i < byteCount; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 0x0F];
  }
  return text;
}

Md5::Md5() : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, buffer_{} {}

void Md5::Block(const uint8_t* block) {
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = LoadLittleEndian(block + 4 * i);
  uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  for (int i = 0; i < 16; ++i) Step(a, b, c, d, (b & c) | (~b & d), x[i], i);
  // For i = 16, 17, 18 the word index (5i + 1) % 16 gives 1, 6, 11.
  for (int i = 16; i < 32; ++i) Step(a, b, c, d, (d & b) | (~d & c), x[(5 * i + 1) % 16], i);
  for (int i = 32; i < 48; ++i) Step(a, b, c, d, b ^ c ^ d, x[(3 * i + 5) % 16], i);
  for (int i = 48; i < 64; ++i) Step(a, b, c, d, c ^ (b | ~d), x[(7 * i) % 16], i);
  // The state is added to, not replaced, which chains each block onto the ones before it.
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

void Md5::Update(const void* data, size_t size) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  // held is taken before length_ grows: it is how many bytes of a partial block buffer_ already
  // has.
  size_t held = static_cast<size_t>(length_ % 64);
  length_ += size;
  if (held > 0) {
    const size_t take = size < 64 - held ? size : 64 - held;
    memcpy(buffer_ + held, bytes, take);
    bytes += take;
    size -= take;
    held += take;
    // Still short of a full block, so all of the input stays in buffer_.
    if (held < 64) return;
    Block(buffer_);
  }
  // Whole blocks are hashed straight from the caller's data; the remaining tail is under 64 bytes
  // and lands at the start of buffer_, matching length_ % 64.
  for (; size >= 64; bytes += 64, size -= 64) Block(bytes);
  if (size > 0) memcpy(buffer_, bytes, size);
}

Md5Digest Md5::Finish() {
  // A one bit, zeros up to 56 bytes into a block, then the bit length.
  const uint64_t bits = length_ * 8;
  const size_t held = static_cast<size_t>(length_ % 64);
  uint8_t padding[72] = {0x80};
  // held + zeros is 56 mod 64: held 55 gives 1 (only 0x80), and held 56 gives 64, which moves the
  // length into one more block; 72 bytes fit that case.
  const size_t zeros = held < 56 ? 56 - held : 120 - held;
  for (int i = 0; i < 8; ++i) padding[zeros + i] = static_cast<uint8_t>(bits >> (8 * i));
  Update(padding, zeros + 8);
  Md5Digest digest;
  for (int i = 0; i < 16; ++i) {
    // Each state word is written low byte first, so 0x67452301 would come out as 01 23 45 67.
    digest.bytes[i] = static_cast<uint8_t>(state_[i / 4] >> (8 * (i % 4)));
  }
  return digest;
}

Md5Digest Md5Of(const void* data, size_t size) {
  Md5 md5;
  md5.Update(data, size);
  return md5.Finish();
}
