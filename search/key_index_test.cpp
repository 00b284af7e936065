// Tests of the key index: the hashed index of entries checked against the
// reference array in key order, and that reference's own searches.
#include "search/key_index.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/sorted_key_array.h"

namespace {

// A key with the given packed bytes on a canonical grid of 7 x 3 (or of
// the size given).
std::unique_ptr<LevelKey> MakeKey(const std::string& form, int32_t width = 7,
                                  int32_t height = 3) {
  std::unique_ptr<LevelKey> key = NewLevelKey(reinterpret_cast<const uint8_t*>(form.data()),
                                              static_cast<int32_t>(form.size()));
  key->form.normWidth = width;
  key->form.normHeight = height;
  return key;
}

std::string Bytes(const LevelKey& key) {
  return std::string(reinterpret_cast<const char*>(key.form.packed),
                     static_cast<size_t>(key.form.packedSize));
}

std::vector<LevelKey*> Contents(const VPtrArray<LevelKey>& array) {
  std::vector<LevelKey*> items;
  for (uint32_t i = 0; i < array.Count(); ++i) items.push_back(array[i]);
  return items;
}

std::vector<LevelKey*> Contents(const KeyIndex& index) {
  VPtrArray<LevelKey> sorted(false);
  SortedEntries(index, &sorted);
  return Contents(sorted);
}

// The run of entries equal to probe, as the index walks it.
std::vector<LevelKey*> EqualRun(const KeyIndex& index, const LevelKey& probe) {
  std::vector<LevelKey*> run;
  uint32_t cursor = 0;
  for (LevelKey* at = index.FindFirstEqual(probe, &cursor); at != nullptr;
       at = index.NextEqual(&cursor)) {
    run.push_back(at);
  }
  return run;
}

// ---- the sorted searches ------------------------------------------------

class SortedSearchTest : public ::testing::Test {
 protected:
  LevelKey* Insert(const std::string& form) {
    LevelKey* key = MakeKey(form).release();
    EXPECT_GE(InsertSorted(&array, key), 0);
    return key;
  }
  VPtrArray<LevelKey> array{true};
};

TEST_F(SortedSearchTest, EmptyArrayGivesInsertionPointZero) {
  auto probe = MakeKey("b");
  EXPECT_EQ(-1, FindEqual(array, probe.get()));
  EXPECT_EQ(-1, FindFirstEqual(array, probe.get()));
  EXPECT_EQ(-1, FindLastEqual(array, probe.get()));
}

TEST_F(SortedSearchTest, EqualKeysStayInTheOrderTheyCameIn) {
  LevelKey* b1 = Insert("b");
  LevelKey* c = Insert("c");
  LevelKey* b2 = Insert("b");
  LevelKey* a = Insert("a");
  LevelKey* longer = Insert("aa");  // a longer form sorts after every shorter one
  LevelKey* b3 = Insert("b");
  EXPECT_EQ((std::vector<LevelKey*>{a, b1, b2, b3, c, longer}), Contents(array));

  auto probe = MakeKey("b");
  int32_t any = FindEqual(array, probe.get());
  EXPECT_GE(any, 1);
  EXPECT_LE(any, 3);
  EXPECT_EQ(1, FindFirstEqual(array, probe.get()));  // the oldest
  EXPECT_EQ(3, FindLastEqual(array, probe.get()));
}

TEST_F(SortedSearchTest, MissingKeysGiveTheirInsertionPoint) {
  Insert("b");
  Insert("d");
  Insert("f");
  struct Case {
    const char* form;
    int32_t expected;
  } cases[] = {{"a", -1}, {"c", -2}, {"e", -3}, {"g", -4}, {"\x80", -4}};
  for (const Case& c : cases) {
    auto probe = MakeKey(c.form);
    EXPECT_EQ(c.expected, FindEqual(array, probe.get())) << c.form;
    EXPECT_EQ(c.expected, FindFirstEqual(array, probe.get())) << c.form;
    EXPECT_EQ(c.expected, FindLastEqual(array, probe.get())) << c.form;
  }
}

TEST_F(SortedSearchTest, LongRunsOfEqualKeysAreFoundAtBothEnds) {
  std::vector<LevelKey*> run;
  for (int i = 0; i < 40; ++i) {
    Insert("a");
    run.push_back(Insert("m"));
    Insert("z");
  }
  auto probe = MakeKey("m");
  EXPECT_EQ(40, FindFirstEqual(array, probe.get()));
  EXPECT_EQ(79, FindLastEqual(array, probe.get()));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(run[i], array[40 + i]) << i;
}

// ---- the hashed index --------------------------------------------------

// The hashed index must hold its entries exactly as a sorted array filled
// by InsertSorted would: the same order, equal keys oldest first.
class KeyIndexTest : public ::testing::Test {
 protected:
  // Enters a key into both the index and the reference array.
  // The key made for the index goes once it is entered: the index keeps a
  // copy.
  LevelKey* Enter(const std::string& form, int32_t width = 7, int32_t height = 3) {
    LevelKey* entered = index.Insert(*MakeKey(form, width, height));
    EXPECT_NE(entered, nullptr);
    EXPECT_GE(InsertSorted(&reference, entered), 0);
    return entered;
  }
  void ExpectSameAsReference() {
    ASSERT_EQ(reference.Count(), index.Count());
    EXPECT_TRUE(Contents(reference) == Contents(index)) << "order differs";
  }
  KeyIndex index;                        // owns the entries
  VPtrArray<LevelKey> reference{false};  // the same keys, kept sorted
};

TEST_F(KeyIndexTest, EqualKeysComeOldestFirstAndOtherKeysInKeyOrder) {
  // Forms that differ in length, size, dimensions or only in a byte that
  // is above 0x7F: all are different keys.
  struct Form {
    const char* bytes;
    int32_t width;
    int32_t height;
  } forms[] = {{"b", 7, 3}, {"a", 7, 3}, {"aa", 7, 3}, {"b", 3, 7},  {"b", 7, 4},
               {"\x7F", 7, 3}, {"\x80", 7, 3}, {"", 7, 3}, {"ab", 7, 3}};
  std::vector<std::vector<LevelKey*>> entered(sizeof forms / sizeof forms[0]);
  std::vector<LevelKey*> order;
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < entered.size(); ++i) {
      size_t f = (i * 5 + round) % entered.size();  // a different order each round
      entered[f].push_back(Enter(forms[f].bytes, forms[f].width, forms[f].height));
      order.push_back(entered[f].back());
    }
  }
  ExpectSameAsReference();
  for (size_t f = 0; f < entered.size(); ++f) {
    auto probe = MakeKey(forms[f].bytes, forms[f].width, forms[f].height);
    EXPECT_EQ(entered[f], EqualRun(index, *probe)) << "form " << f;
    EXPECT_EQ(entered[f][0]->form.packedSize, probe->form.packedSize);
  }
  EXPECT_TRUE(EqualRun(index, *MakeKey("c")).empty());
  // The entries also stand in the order they were entered.
  for (uint32_t i = 0; i < index.Count(); ++i) EXPECT_EQ(order[i], index.At(i)) << i;
}

// Thousands of keys make the table grow many times and fill several blocks
// of entries and of packed bytes; runs of equal keys scattered among them
// keep their order through every growth, and every entry stays where it
// was entered, its bytes intact.
TEST_F(KeyIndexTest, ManyKeysKeepTheirOrderAndPlaceThroughGrowth) {
  std::vector<LevelKey*> run;
  std::vector<std::pair<LevelKey*, std::string>> entered;
  uint32_t seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Up to 60 bytes, so that the packed bytes fill more than one block.
    std::string form = std::to_string(seed % 100000) + std::string(seed % 55, 'x');
    if (i % 97 == 0) run.push_back(Enter("run"));
    entered.emplace_back(Enter(form, 7 + static_cast<int32_t>(seed % 3)), form);
    if (i == 10) ExpectSameAsReference();
  }
  ExpectSameAsReference();
  EXPECT_EQ(run, EqualRun(index, *MakeKey("run")));
  for (const auto& [entry, form] : entered) ASSERT_EQ(form, Bytes(*entry));
}

// A form longer than a block of packed bytes is kept whole, between short
// ones that go on filling their block.
TEST_F(KeyIndexTest, FormsLongerThanABlockAreKeptWhole) {
  const std::string longForm(ByteBlocks::kDefaultBlockSize * 3 + 5, '\x91');
  LevelKey* before = Enter("short");
  LevelKey* longer = Enter(longForm);
  LevelKey* after = Enter("short");
  LevelKey* again = Enter(longForm);
  EXPECT_EQ(Bytes(*before), "short");
  EXPECT_EQ(Bytes(*after), "short");
  EXPECT_EQ(Bytes(*longer), longForm);
  EXPECT_EQ((std::vector<LevelKey*>{before, after}), EqualRun(index, *MakeKey("short")));
  EXPECT_EQ((std::vector<LevelKey*>{longer, again}), EqualRun(index, *MakeKey(longForm)));
  ExpectSameAsReference();
}

// Entries go into the table at the first search after them: searches come
// after every entry (as with -c), after long stretches of entries that
// grew the table meanwhile, and between entries equal to ones already in
// the table. Each search sees every entry before it, equal ones oldest
// first.
TEST_F(KeyIndexTest, SearchesAtAnyPointSeeEveryEntryBeforeThem) {
  std::map<std::string, std::vector<LevelKey*>> runs;
  uint32_t seed = 777;
  for (int i = 1; i <= 2500; ++i) {
    seed = seed * 1103515245u + 12345u;
    const std::string form = "k" + std::to_string((seed >> 8) % 400);
    runs[form].push_back(Enter(form));
    const bool search = i < 40 || (i > 300 && i < 340) || i % 211 == 0 || i == 1200;
    if (!search) continue;
    ASSERT_EQ(runs[form], EqualRun(index, *MakeKey(form))) << i;
    ASSERT_TRUE(EqualRun(index, *MakeKey("absent")).empty()) << i;
  }
  for (const auto& [form, run] : runs) EXPECT_EQ(run, EqualRun(index, *MakeKey(form))) << form;
  ExpectSameAsReference();
}

TEST_F(KeyIndexTest, ClearLeavesNothingToFind) {
  Enter("a");
  Enter("a");
  reference.Clear();
  index.Clear();
  EXPECT_EQ(0u, index.Count());
  auto probe = MakeKey("a");
  EXPECT_TRUE(EqualRun(index, *probe).empty());
  LevelKey* entered = Enter("a");
  EXPECT_EQ(std::vector<LevelKey*>{entered}, EqualRun(index, *probe));
  EXPECT_EQ(entered, index.At(0));
}

}  // namespace
