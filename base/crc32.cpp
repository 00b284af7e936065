// CRC-32 eight bytes at a time ("slicing by 8": eight tables of 256
// entries, made once), then byte by byte (see crc32.h); on x86 processors
// with a carry-less multiply, long data sixteen bytes at a time by folding.
//
// Folding, in the reflected form of the CRC (bit k of 16 bytes read as
// little-endian stands for x^(127 - k) of the message polynomial): a block
// S = L x^64 + H (L its low 8 bytes, H its high 8), moved D bits on, is
// L x^(64 + D) + H x^D, which mod P is L K1 + H K2 with K1 = x^(64 + D)
// and K2 = x^D mod P. The carry-less product of two reflected 64-bit
// values stands for their product times x, so the constants multiplied
// are x^(63 + D) and x^(D - 1) mod P. What is left, a 16-byte polynomial
// congruent to the data read so far, is fed to the table form with a
// register of 0 (which gives it times x^32 mod P), then the last bytes.
#include "base/crc32.h"

#include <array>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define SOKOTWIN_CRC32_FOLDING 1
#include <immintrin.h>
#endif

namespace {

using Tables = std::array<std::array<uint32_t, 256>, 8>;

Tables MakeTables() {
  Tables tables{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (uint32_t n = 0; n < 256; ++n) {
    for (size_t k = 1; k < 8; ++k) {
      const uint32_t c = tables[k - 1][n];
      tables[k][n] = tables[0][c & 0xFF] ^ (c >> 8);
    }
  }
  return tables;
}

// The register after size bytes at bytes, from register crc (no start or
// final inversion).
uint32_t TableRegister(uint32_t crc, const uint8_t* bytes, size_t size) {
  static const Tables kTables = MakeTables();
  for (; size >= 8; size -= 8, bytes += 8) {
    const uint32_t low = crc ^ (static_cast<uint32_t>(bytes[0]) | bytes[1] << 8 |
                                static_cast<uint32_t>(bytes[2]) << 16 |
                                static_cast<uint32_t>(bytes[3]) << 24);
    crc = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^
          kTables[5][(low >> 16) & 0xFF] ^ kTables[4][low >> 24] ^ kTables[3][bytes[4]] ^
          kTables[2][bytes[5]] ^ kTables[1][bytes[6]] ^ kTables[0][bytes[7]];
  }
  for (; size > 0; --size, ++bytes) crc = kTables[0][(crc ^ *bytes) & 0xFF] ^ (crc >> 8);
  return crc;
}

#ifdef SOKOTWIN_CRC32_FOLDING

// x^n mod P (P = x^32 + 0x04C11DB7), as a reflected 64-bit value (the
// coefficient of x^d at bit 63 - d).
uint64_t ReflectedPowerOfX(unsigned n) {
  uint32_t r = 1;
  for (unsigned k = 0; k < n; ++k) r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04C11DB7u : r << 1;
  uint32_t reflected = 0;
  for (int bit = 0; bit < 32; ++bit) reflected |= ((r >> bit) & 1u) << (31 - bit);
  return static_cast<uint64_t>(reflected) << 32;
}

struct FoldConstants {
  __m128i by16;  // one block on: x^(63 + 128), x^127
  __m128i by64;  // four blocks on: x^(63 + 512), x^511
  FoldConstants()
      : by16(_mm_set_epi64x(static_cast<long long>(ReflectedPowerOfX(127)),
                            static_cast<long long>(ReflectedPowerOfX(191)))),
        by64(_mm_set_epi64x(static_cast<long long>(ReflectedPowerOfX(511)),
                            static_cast<long long>(ReflectedPowerOfX(575)))) {}
};

__attribute__((target("pclmul,sse2"))) inline __m128i Fold(__m128i block, __m128i constants,
                                                           __m128i next) {
  const __m128i low = _mm_clmulepi64_si128(block, constants, 0x00);
  const __m128i high = _mm_clmulepi64_si128(block, constants, 0x11);
  return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// The register after size (at least 64) bytes from register crc.
__attribute__((target("pclmul,sse2"))) uint32_t FoldedRegister(uint32_t crc,
                                                               const uint8_t* bytes,
                                                               size_t size) {
  static const FoldConstants kConstants;
  auto load = [](const uint8_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  };
  __m128i x0 = _mm_xor_si128(load(bytes), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x1 = load(bytes + 16);
  __m128i x2 = load(bytes + 32);
  __m128i x3 = load(bytes + 48);
  bytes += 64;
  size -= 64;
  for (; size >= 64; size -= 64, bytes += 64) {
    x0 = Fold(x0, kConstants.by64, load(bytes));
    x1 = Fold(x1, kConstants.by64, load(bytes + 16));
    x2 = Fold(x2, kConstants.by64, load(bytes + 32));
    x3 = Fold(x3, kConstants.by64, load(bytes + 48));
  }
  x1 = Fold(x0, kConstants.by16, x1);
  x2 = Fold(x1, kConstants.by16, x2);
  x3 = Fold(x2, kConstants.by16, x3);
  for (; size >= 16; size -= 16, bytes += 16) x3 = Fold(x3, kConstants.by16, load(bytes));
  alignas(16) uint8_t rest[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(rest), x3);
  return TableRegister(TableRegister(0, rest, sizeof rest), bytes, size);
}

bool CanFold() {
  static const bool kCan = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
  return kCan;
}

#endif  // SOKOTWIN_CRC32_FOLDING

}  // namespace

uint32_t Crc32(const void* data, size_t size) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
#ifdef SOKOTWIN_CRC32_FOLDING
  if (size >= 64 && CanFold()) return FoldedRegister(0xFFFFFFFFu, bytes, size) ^ 0xFFFFFFFFu;
#endif
  return TableRegister(0xFFFFFFFFu, bytes, size) ^ 0xFFFFFFFFu;
}
