// KeyDigest: the documented message on worked examples, and digests of keys
// made from drawn levels (the same for turned copies, different when the
// man or the shape differs).
#include "geometry/key_digest.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/examine.h"
#include "tests/drawn_levels.h"

namespace {

using drawn::Rows;

struct DigestCase {
  const char* name;
  std::vector<uint8_t> packed;
  int32_t width, height, manCell;
  const char* digest;
};

void PrintTo(const DigestCase& c, std::ostream* os) { *os << c.name; }

class KeyDigestMessageTest : public testing::TestWithParam<DigestCase> {};

TEST_P(KeyDigestMessageTest, DigestOfTheDocumentedMessage) {
  const DigestCase& c = GetParam();
  EXPECT_EQ(KeyDigest(c.packed.data(), c.packed.size(), c.width, c.height, c.manCell), c.digest);
}

// MD5 of 03000000 03000000 06000000 0103C8, of the same with FFFFFFFF as
// the man, of 00000000 00000000 FFFFFFFF alone, and of six floor cells as
// one row (06000000 01000000 00000000 EC) and as one column (01000000
// 06000000 00000000 EC): the width comes first.
INSTANTIATE_TEST_SUITE_P(
    Examples, KeyDigestMessageTest,
    testing::Values(
        DigestCase{"WorkedRoom", {0x01, 0x03, 0xC8}, 3, 3, 6, "d9b1605a874780b5e790716acb70aa17"},
        DigestCase{"ManIgnored", {0x01, 0x03, 0xC8}, 3, 3, -1, "a2f5f94aaab79f9d6120de785321952b"},
        DigestCase{"EmptyForm", {}, 0, 0, -1, "45a8ccdb8e869efdf9f9683f94adc367"},
        DigestCase{"OneRow", {0xEC}, 6, 1, 0, "706caaf97eac6002bde112aaaf9ccfd9"},
        DigestCase{"OneColumn", {0xEC}, 1, 6, 0, "e7771ffb331f36400bef885ac428eb2a"}),
    [](const testing::TestParamInfo<DigestCase>& info) { return std::string(info.param.name); });

std::string DigestOf(const Rows& rows) {
  auto level = drawn::Level(rows);
  GeometryWorkspace workspace;
  const CanonicalForm form = Examine(*level, GeometryOptions(), false, &workspace).form;
  return KeyDigest(form.packed.get(), static_cast<size_t>(form.packedSize), form.normWidth,
                   form.normHeight, form.normManPos);
}

const Rows kRoom = {"#####", "#@  #", "# $ #", "#  .#", "#####"};

TEST(KeyDigestTest, MadeFromTheKeyOfALevel) {
  EXPECT_EQ(DigestOf(kRoom), "d9b1605a874780b5e790716acb70aa17");
}

TEST(KeyDigestTest, TurnedCopiesShareTheDigest) {
  for (uint32_t t = 1; t < 8; ++t) {
    EXPECT_EQ(DigestOf(drawn::OrientRows(kRoom, t)), DigestOf(kRoom)) << "orientation " << t;
  }
}

TEST(KeyDigestTest, ManOnAnotherCanonicalCellChangesIt) {
  EXPECT_NE(DigestOf({"#####", "#   #", "# $@#", "#  .#", "#####"}), DigestOf(kRoom));
}

// Six floor cells (codes 7 3) pack alike as one row or as one column: only the shape
// tells the two forms apart.
TEST(KeyDigestTest, ShapeIsPartOfIt) {
  const uint8_t packed[] = {0xEC};
  EXPECT_NE(KeyDigest(packed, 1, 6, 1, 0), KeyDigest(packed, 1, 1, 6, 0));
}

}  // namespace
