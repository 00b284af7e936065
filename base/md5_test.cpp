// Tests of Md5: the complete test suite of RFC 1321, messages whose lengths
// sit on either side of the padding and block boundaries, a message fed in
// pieces of every size, and the hex forms of a digest.
#include "base/md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct DigestCase {
  std::string message;
  const char* digest;
};

void PrintTo(const DigestCase& c, std::ostream* os) { *os << '"' << c.message << '"'; }

class Md5SuiteTest : public testing::TestWithParam<DigestCase> {};

TEST_P(Md5SuiteTest, DigestOfTheMessage) {
  const DigestCase& c = GetParam();
  EXPECT_EQ(Md5Of(c.message.data(), c.message.size()).Hex(), c.digest);
}

// RFC 1321, appendix A.5.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5SuiteTest,
    testing::Values(
        DigestCase{"", "d41d8cd98f00b204e9800998ecf8427e"},
        DigestCase{"a", "0cc175b9c0f1b6a831c399e269772661"},
        DigestCase{"abc", "900150983cd24fb0d6963f7d28e17f72"},
        DigestCase{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        DigestCase{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        DigestCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                   "d174ab98d277d9f5a5611c2c9f419d9f"},
        DigestCase{"1234567890123456789012345678901234567890123456789012345678901234567890"
                   "1234567890",
                   "57edf4a22be3c955ac49da2e2107b67a"}));

// Bytes 3, 10, 17, ... (7i + 3 mod 256), so that every byte value occurs.
std::string Pattern(size_t length) {
  std::string bytes;
  for (size_t i = 0; i < length; ++i) bytes += static_cast<char>((i * 7 + 3) % 256);
  return bytes;
}

struct LengthCase {
  size_t length;
  const char* digest;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.length << " bytes"; }

class Md5LengthTest : public testing::TestWithParam<LengthCase> {};

// 55 bytes leave room for the length in the last block, 56 do not; 64 fill
// a block exactly; 119 and 120 are the same boundaries one block later.
TEST_P(Md5LengthTest, PaddingAroundBlockBoundaries) {
  const LengthCase& c = GetParam();
  const std::string message = Pattern(c.length);
  EXPECT_EQ(Md5Of(message.data(), message.size()).Hex(), c.digest);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, Md5LengthTest,
                         testing::Values(LengthCase{55, "52c0e574e1198de5fe3f8f11440dcb1b"},
                                         LengthCase{56, "46c9907fc908ee68b1e7b8e71286a518"},
                                         LengthCase{57, "1c805dd236c35cab25fcb1bc73802c51"},
                                         LengthCase{63, "a62f6d59e837867693f042f5b8f5a236"},
                                         LengthCase{64, "7160b8fb5e9e4023d549c3971fbaeead"},
                                         LengthCase{65, "70bd662e7aefbda85a0f7244167b7897"},
                                         LengthCase{119, "e84905d4214f4d1ca56c2cdcc152b143"},
                                         LengthCase{120, "e3eb5a6c8669ea01a8c185b8abc8a5dc"},
                                         LengthCase{128, "10b2da1a82f16d99a81a7203fe9f02cb"}));

TEST(Md5Test, MessageInPiecesGivesTheDigestOfTheWhole) {
  const std::string message = Pattern(300);
  const std::string whole = Md5Of(message.data(), message.size()).Hex();
  for (size_t piece = 1; piece <= 130; ++piece) {
    Md5 md5;
    for (size_t start = 0; start < message.size(); start += piece) {
      md5.Update(message.data() + start, std::min(piece, message.size() - start));
    }
    EXPECT_EQ(md5.Finish().Hex(), whole) << "pieces of " << piece;
  }
}

TEST(Md5Test, MillionLetters) {
  const std::string message(1000000, 'a');
  EXPECT_EQ(Md5Of(message.data(), message.size()).Hex(), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(Md5Test, HexFormsOfADigest) {
  const Md5Digest digest = Md5Of("abc", 3);
  EXPECT_EQ(digest.Hex(8, true), "900150983CD24FB0");
  EXPECT_EQ(digest.Hex(1), "90");
  EXPECT_EQ(digest.Hex(0), "");
  EXPECT_EQ(digest.Hex(20), "900150983cd24fb0d6963f7d28e17f72");  // at most 16 bytes
}

}  // namespace
