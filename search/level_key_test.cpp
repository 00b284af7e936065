// Making a key from an examined level, its own copy of the packed bytes,
// its file's names, and the key order with absent keys.
#include "search/level_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/drawn_levels.h"

namespace {

// Copies the key's borrowed bytes into a vector so that they can be compared whole with gtest.
std::vector<uint8_t> Bytes(const KeyForm& form) {
  return std::vector<uint8_t>(form.packed, form.packed + form.packedSize);
}

TEST(MakeLevelKeyTest, TakesTheFormOverAndCopiesTheFields) {
  // The grid holds three boxes: two '$' off target and one '*' on target. That is where the free
  // box count of 2 checked below comes from.
  auto level = drawn::Level({"#######", "#@$ *.#", "#  $ .#", "#######"});
  level->firstLine = 21;
  level->lastLine = 24;
  GeometryWorkspace workspace;
  Examination exam = Examine(*level, GeometryOptions(), false, &workspace);
  // The form's bytes and sizes are taken here, before MakeLevelKey, because MakeLevelKey takes the
  // packed bytes over and leaves exam.form.packed null.
  const CanonicalForm& form = exam.form;
  const std::vector<uint8_t> packed(form.packed.get(), form.packed.get() + form.packedSize);
  const int32_t width = form.normWidth;
  const int32_t height = form.normHeight;
  const int32_t man = form.normManPos;
  std::unique_ptr<LevelKey> key = MakeLevelKey(*level, 3, &exam);
  EXPECT_EQ(exam.form.packed, nullptr);  // the examination's bytes are given up
  EXPECT_GT(key->form.packedSize, 0);
  EXPECT_EQ(Bytes(key->form), packed);
  EXPECT_EQ(key->form.normWidth, width);
  EXPECT_EQ(key->form.normHeight, height);
  EXPECT_EQ(key->form.normManPos, man);
  EXPECT_EQ(key->firstLine, 21);
  EXPECT_EQ(key->lastLine, 24);
  EXPECT_EQ(key->freeBoxCount, 2);
  EXPECT_EQ(key->levelNumber, 3);
  EXPECT_EQ(key->group, 0);
  EXPECT_EQ(key->marker, 0);
  EXPECT_EQ(key->next, nullptr);
  // A key made from a level alone belongs to no file, so it has no names.
  EXPECT_EQ(key->file, nullptr);
}

// The key's bytes are its own: the source may go, and forms of any length
// (none, or longer than any block of an index) are held whole.
TEST(NewLevelKeyTest, HoldsItsOwnCopyOfTheBytes) {
  // The lengths are none, one byte, a short form, and 200000 bytes. Even length 0 must give a
  // non-null pointer, as the ASSERT below requires.
  for (size_t length : {size_t{0}, size_t{1}, size_t{13}, size_t{200000}}) {
    std::vector<uint8_t> source(length);
    // The pattern is not constant, so a copy taken from the wrong offset fails as well. Its first
    // byte is 1, so the zeroing below changes it.
    for (size_t i = 0; i < length; ++i) source[i] = static_cast<uint8_t>(i * 7 + 1);
    const std::vector<uint8_t> expected = source;
    std::unique_ptr<LevelKey> key = NewLevelKey(source.data(), static_cast<int32_t>(length));
    // The source is overwritten after the key is made. The key then still shows the old bytes only
    // if it holds its own copy.
    source.assign(length, 0);
    ASSERT_NE(key->form.packed, nullptr) << length;
    EXPECT_EQ(key->form.packedSize, static_cast<int32_t>(length));
    EXPECT_EQ(Bytes(key->form), expected) << length;
  }
}

TEST(LevelKeyNamesTest, EmptyWithoutAFileElseTheFilesNames) {
  // A default key has no file, so both names must come back empty rather than failing.
  LevelKey key;
  EXPECT_TRUE(key.DisplayPath().IsEmpty());
  EXPECT_TRUE(key.FullPath().IsEmpty());
  SourceFile file;
  file.displayPath.Assign("sub/a.txt");
  file.fullPath.Assign("/home/c/sub/a.txt");
  key.file = &file;
  EXPECT_STREQ(key.DisplayPath().Text(), "sub/a.txt");
  EXPECT_STREQ(key.FullPath().Text(), "/home/c/sub/a.txt");
}

struct Form {
  std::vector<uint8_t> bytes;
  int32_t width;
  int32_t height;
};

CanonicalForm Canonical(const Form& from) {
  CanonicalForm form;
  form.packedSize = static_cast<int32_t>(from.bytes.size());
  // One byte more than the form needs, so that an empty form still gets a non-null buffer.
  form.packed.reset(new uint8_t[from.bytes.size() + 1]);
  std::copy(from.bytes.begin(), from.bytes.end(), form.packed.get());
  form.normWidth = from.width;
  form.normHeight = from.height;
  return form;
}

// A default level and number 1: only the form takes part in the order.
std::unique_ptr<LevelKey> KeyOf(const Form& from) {
  c_SokobanLevel level;
  Examination exam;
  exam.form = Canonical(from);
  return MakeLevelKey(level, 1, &exam);
}

// Only the sign of an order is defined, so both orders are reduced to -1, 0 or 1 before they are
// compared.
int Sign(int order) { return order < 0 ? -1 : (order > 0 ? 1 : 0); }

// The key order is that of the canonical forms the keys come from.
TEST(CompareLevelKeysTest, OrdersAsTheCanonicalForms) {
  // The pairs differ in exactly one rank of the order each. Empty against one byte tests size
  // first. Width 7 against 3 and height 3 against 4 test the sizes. 0x7F against 0x80 straddles
  // the sign bit, so the bytes must compare as unsigned. The two-byte forms differ in their first
  // byte against their second.
  const Form forms[] = {{{}, 7, 3},           {{0x10}, 7, 3},       {{0x10}, 3, 7},
                        {{0x10}, 7, 4},       {{0x7F}, 7, 3},       {{0x80}, 7, 3},
                        {{0x10, 0x00}, 1, 1}, {{0x10, 0x01}, 1, 1}, {{0x0F, 0xFF}, 1, 1}};
  // Every ordered pair, each form against itself included: 81 comparisons, each on freshly made
  // keys.
  for (const Form& a : forms) {
    for (const Form& b : forms) {
      EXPECT_EQ(Sign(CompareLevelKeys(KeyOf(a).get(), KeyOf(b).get())),
                Sign(CompareCanonicalForms(Canonical(a), Canonical(b))))
          << a.bytes.size() << "/" << a.width << "x" << a.height << " against "
          << b.bytes.size() << "/" << b.width << "x" << b.height;
    }
  }
}

TEST(CompareLevelKeysTest, AbsentKeysSortFirst) {
  // A one-byte key. Its byte's value does not matter, because it is compared only with itself and
  // with null.
  std::unique_ptr<LevelKey> key = NewLevelKey(reinterpret_cast<const uint8_t*>(""), 1);
  EXPECT_EQ(CompareLevelKeys(key.get(), key.get()), 0);
  EXPECT_LT(CompareLevelKeys(nullptr, key.get()), 0);
  EXPECT_GT(CompareLevelKeys(key.get(), nullptr), 0);
  EXPECT_EQ(CompareLevelKeys(nullptr, nullptr), 0);
}

}  // namespace
