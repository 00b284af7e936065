// Making a key from an examined level, and the key order with absent keys.
#include "search/level_key.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/drawn_levels.h"

namespace {

TEST(MakeLevelKeyTest, TakesTheFormOverAndCopiesTheFields) {
  auto level = drawn::Level({"#######", "#@$ *.#", "#  $ .#", "#######"});
  level->firstLine = 21;
  level->lastLine = 24;
  GeometryWorkspace workspace;
  Examination exam = Examine(*level, GeometryOptions(), false, &workspace);
  const CanonicalForm& form = exam.form;
  const std::vector<uint8_t> packed(form.packed.get(), form.packed.get() + form.packedSize);
  const int32_t width = form.normWidth;
  const int32_t man = form.normManPos;
  std::unique_ptr<LevelKey> key = MakeLevelKey(*level, 3, &exam);
  EXPECT_EQ(exam.form.packed, nullptr);  // moved, not copied
  EXPECT_EQ(std::vector<uint8_t>(key->form.packed.get(),
                                 key->form.packed.get() + key->form.packedSize),
            packed);
  EXPECT_GT(key->form.packedSize, 0);
  EXPECT_EQ(key->form.normWidth, width);
  EXPECT_EQ(key->form.normManPos, man);
  EXPECT_EQ(key->firstLine, 21);
  EXPECT_EQ(key->lastLine, 24);
  EXPECT_EQ(key->freeBoxCount, 2);
  EXPECT_EQ(key->levelNumber, 3);
  EXPECT_EQ(key->group, 0);
  EXPECT_EQ(key->marker, 0);
  EXPECT_EQ(key->next, nullptr);
}

TEST(CompareLevelKeysTest, AbsentKeysSortFirst) {
  LevelKey key;
  key.form.packedSize = 1;
  key.form.packed.reset(new uint8_t[1]{0});
  EXPECT_EQ(CompareLevelKeys(&key, &key), 0);
  EXPECT_LT(CompareLevelKeys(nullptr, &key), 0);
  EXPECT_GT(CompareLevelKeys(&key, nullptr), 0);
  EXPECT_EQ(CompareLevelKeys(nullptr, nullptr), 0);
}

}  // namespace
