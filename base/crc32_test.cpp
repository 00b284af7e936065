// The CRC-32 check values: the standard check string, nothing, and one
// flipped bit anywhere changing the sum.
#include "base/crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The sum a bit at a time, as the polynomial defines it.
uint32_t BitwiseCrc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

TEST(Crc32Test, KnownValues) {
  EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(Crc32("", 0), 0u);
  EXPECT_EQ(Crc32("a", 1), 0xE8B7BE43u);
}

// Eight bytes at a time and one at a time give the same sum, whatever the
// length and wherever the data begins.
TEST(Crc32Test, EveryLengthAndAlignmentAgreesWithTheBitwiseSum) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += static_cast<char>(i * 37 + 11);
  for (size_t start = 0; start < 8; ++start) {
    for (size_t length = 0; start + length <= text.size(); ++length) {
      const std::string piece = text.substr(start, length);
      EXPECT_EQ(Crc32(text.data() + start, length), BitwiseCrc32(piece)) << start << "+" << length;
    }
  }
}

// Folded (64 bytes and more, where the processor can) or not, the sum of
// every length around the folding's steps (16 and 64 bytes) and of a long
// run, from any alignment.
TEST(Crc32Test, LongDataAgreesWithTheBitwiseSum) {
  std::string text;
  for (int i = 0; i < 70000; ++i) text += static_cast<char>((i * 2654435761u) >> 13);
  for (size_t start = 0; start < 16; start += 5) {
    for (size_t length = 0; length <= 300; ++length) {
      ASSERT_EQ(Crc32(text.data() + start, length), BitwiseCrc32(text.substr(start, length)))
          << start << "+" << length;
    }
  }
  EXPECT_EQ(Crc32(text.data() + 3, text.size() - 3), BitwiseCrc32(text.substr(3)));
  const std::string zeros(1000, '\0');
  EXPECT_EQ(Crc32(zeros.data(), zeros.size()), BitwiseCrc32(zeros));
}

TEST(Crc32Test, EveryFlippedBitChangesTheSum) {
  std::string text = "sokotwin index section";
  const uint32_t sum = Crc32(text.data(), text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = text;
      flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
      EXPECT_NE(Crc32(flipped.data(), flipped.size()), sum) << i << "/" << bit;
    }
  }
}

}  // namespace
