// Tests of the level index with hand-made keys: the sorted searches and the
// hashed index that stands in for the sorted array, the duplicate decision
// and its markers, man-less entries, the named pass's per-file arrays and
// the duplicate groups of -C.
#include "search/level_index.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// A key with the given packed bytes on a canonical grid of 7 x 3 (or of
// the size given).
LevelKey* MakeKey(const std::string& form, int32_t manPos, int number = 0, int32_t width = 7,
                  int32_t height = 3) {
  LevelKey* key = new LevelKey;
  key->packedSize = static_cast<int32_t>(form.size());
  key->packed = static_cast<uint8_t*>(malloc(form.size() + 1));
  memcpy(key->packed, form.data(), form.size());
  key->normWidth = width;
  key->normHeight = height;
  key->normManPos = manPos;
  key->levelNumber = number;
  key->firstLine = number * 10;
  key->lastLine = number * 10 + 5;
  return key;
}

std::vector<LevelKey*> Contents(const VPtrArray<LevelKey>& array) {
  std::vector<LevelKey*> items;
  for (uint32_t i = 0; i < array.Count(); ++i) items.push_back(array[i]);
  return items;
}

std::vector<LevelKey*> Contents(const KeyIndex& index) { return Contents(index.Sorted()); }

// The run of entries equal to probe, as the index walks it.
std::vector<LevelKey*> EqualRun(const KeyIndex& index, const LevelKey* probe) {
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
    LevelKey* key = MakeKey(form, 0);
    EXPECT_GE(InsertSorted(&array, key), 0);
    return key;
  }
  VPtrArray<LevelKey> array{true};
};

TEST_F(SortedSearchTest, EmptyArrayGivesInsertionPointZero) {
  LevelKey* probe = MakeKey("b", 0);
  EXPECT_EQ(-1, FindEqual(array, probe));
  EXPECT_EQ(-1, FindFirstEqual(array, probe));
  EXPECT_EQ(-1, FindLastEqual(array, probe));
  delete probe;
}

TEST_F(SortedSearchTest, EqualKeysStayInTheOrderTheyCameIn) {
  LevelKey* b1 = Insert("b");
  LevelKey* c = Insert("c");
  LevelKey* b2 = Insert("b");
  LevelKey* a = Insert("a");
  LevelKey* longer = Insert("aa");  // a longer form sorts after every shorter one
  LevelKey* b3 = Insert("b");
  EXPECT_EQ((std::vector<LevelKey*>{a, b1, b2, b3, c, longer}), Contents(array));

  LevelKey* probe = MakeKey("b", 0);
  int32_t any = FindEqual(array, probe);
  EXPECT_GE(any, 1);
  EXPECT_LE(any, 3);
  EXPECT_EQ(1, FindFirstEqual(array, probe));  // the oldest
  EXPECT_EQ(3, FindLastEqual(array, probe));
  delete probe;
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
    LevelKey* probe = MakeKey(c.form, 0);
    EXPECT_EQ(c.expected, FindEqual(array, probe)) << c.form;
    EXPECT_EQ(c.expected, FindFirstEqual(array, probe)) << c.form;
    EXPECT_EQ(c.expected, FindLastEqual(array, probe)) << c.form;
    delete probe;
  }
}

TEST_F(SortedSearchTest, LongRunsOfEqualKeysAreFoundAtBothEnds) {
  std::vector<LevelKey*> run;
  for (int i = 0; i < 40; ++i) {
    Insert("a");
    run.push_back(Insert("m"));
    Insert("z");
  }
  LevelKey* probe = MakeKey("m", 0);
  EXPECT_EQ(40, FindFirstEqual(array, probe));
  EXPECT_EQ(79, FindLastEqual(array, probe));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(run[i], array[40 + i]) << i;
  delete probe;
}

// ---- the hashed index --------------------------------------------------

// The hashed index must hold its entries exactly as a sorted array filled
// by InsertSorted would: the same order, equal keys oldest first.
class KeyIndexTest : public ::testing::Test {
 protected:
  // Enters a key into both the index and the reference array.
  LevelKey* Enter(const std::string& form, int32_t width = 7, int32_t height = 3) {
    LevelKey* key = MakeKey(form, 0, 0, width, height);
    EXPECT_TRUE(index.Insert(key));
    EXPECT_GE(InsertSorted(&reference, key), 0);
    return key;
  }
  void ExpectSameAsReference() {
    ASSERT_EQ(reference.Count(), index.Count());
    EXPECT_TRUE(Contents(reference) == Contents(index)) << "order differs";
  }
  KeyIndex index;                        // owns the keys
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
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < entered.size(); ++i) {
      size_t f = (i * 5 + round) % entered.size();  // a different order each round
      entered[f].push_back(Enter(forms[f].bytes, forms[f].width, forms[f].height));
    }
  }
  ExpectSameAsReference();
  for (size_t f = 0; f < entered.size(); ++f) {
    LevelKey* probe = MakeKey(forms[f].bytes, 0, 0, forms[f].width, forms[f].height);
    EXPECT_EQ(entered[f], EqualRun(index, probe)) << "form " << f;
    int32_t first = FindFirstEqual(index.Sorted(), probe);
    ASSERT_GE(first, 0);
    EXPECT_EQ(entered[f][0], index[static_cast<uint32_t>(first)]);
    delete probe;
  }
  LevelKey* missing = MakeKey("c", 0);
  EXPECT_TRUE(EqualRun(index, missing).empty());
  delete missing;
}

// Thousands of keys make the table grow many times; runs of equal keys
// scattered among them keep their order through every growth, and the
// array in key order follows every insertion.
TEST_F(KeyIndexTest, ManyKeysKeepTheirOrderThroughGrowth) {
  std::vector<LevelKey*> run;
  uint32_t seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245u + 12345u;
    std::string form = std::to_string(seed % 100000);
    if (i % 97 == 0) run.push_back(Enter("run"));
    Enter(form, 7 + static_cast<int32_t>(seed % 3));
    if (i == 10) ExpectSameAsReference();  // the array is made anew after a change
  }
  ExpectSameAsReference();
  LevelKey* probe = MakeKey("run", 0);
  EXPECT_EQ(run, EqualRun(index, probe));
  delete probe;
}

TEST_F(KeyIndexTest, ClearLeavesNothingToFind) {
  Enter("a");
  Enter("a");
  reference.Clear();
  index.Clear();
  EXPECT_EQ(0u, index.Count());
  EXPECT_EQ(0u, index.Sorted().Count());
  LevelKey* probe = MakeKey("a", 0);
  EXPECT_TRUE(EqualRun(index, probe).empty());
  LevelKey* again = MakeKey("a", 0);
  EXPECT_TRUE(index.Insert(again));
  EXPECT_EQ(std::vector<LevelKey*>{again}, EqualRun(index, probe));
  delete probe;
}

// ---- the duplicate decision ---------------------------------------------

// Every level handed in shares one 7 x 3 grid whose canonical form is the
// grid itself: floor at cells 8, 9, 11, 12, a wall at 10 between them, the
// man at 8. A candidate's man at 9 can be reached, one at 11 cannot.
class IndexHarness {
 public:
  static constexpr int32_t kSame = 8;
  static constexpr int32_t kReachable = 9;
  static constexpr int32_t kUnreachable = 11;
  static constexpr int32_t kOutside = 40;  // maps to no cell of the grid

  IndexHarness() : reports(settings, nullptr), index(&settings, &counters, &reports) {
    static const uint8_t cells[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                    0xFF, 0x00, 0x00, 0x01, 0x00, 0x00, 0xFF,
                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    level.width = 7;
    level.height = 3;
    level.grid = static_cast<uint8_t*>(malloc(sizeof cells));
    memcpy(level.grid, cells, sizeof cells);
    level.manPos = kSame;
    file.displayPath.Assign("c.txt");
    file.fullPath.Assign("/abs/c.txt");
    file.arrays = &fileArrays;
    file.dump = &dump;
  }

  // Hands level `number` to the index as the run does: its entry, then,
  // when manlessForm is given, its man-less entry. Returns the first entry.
  LevelKey* Hand(const std::string& form, int32_t manPos, int number,
                 const char* manlessForm = nullptr) {
    LevelKey* entry = MakeKey(form, manPos, number);
    bool dupPrinted = false;
    IndexLevel handed;
    handed.level = &level;
    handed.position = number - 1;
    handed.first = entry;
    handed.dupPrinted = &dupPrinted;
    Enter(entry, handed);
    if (manlessForm != nullptr) {
      LevelKey* manless = MakeKey(manlessForm, -1, number);
      handed.manless = true;
      Enter(manless, handed);
    }
    return entry;
  }

  void Enter(LevelKey* entry, const IndexLevel& handed) {
    if (!settings.namedPass && !settings.checkCollection) {
      index.EnterOnly(entry, handed, file);
    } else {
      index.CheckAndEnter(entry, handed, file);
    }
  }

  // Output of handing one level.
  std::string Output(const std::string& form, int32_t manPos, int number,
                     const char* manlessForm = nullptr) {
    CaptureStdout();
    Hand(form, manPos, number, manlessForm);
    return GetCapturedStdout();
  }

  void StartNamedPass() {
    settings.namedPass = true;
    file.displayPath.Release();
    file.fullPath.Release();
  }

  SearchSettings settings;
  RunCounters counters;
  LevelReports reports;
  LevelIndex index;
  c_SokobanLevel level;
  IndexArrays fileArrays;
  DumpSourceFile dump;
  IndexFile file;
};

constexpr int32_t IndexHarness::kSame;
constexpr int32_t IndexHarness::kReachable;
constexpr int32_t IndexHarness::kUnreachable;
constexpr int32_t IndexHarness::kOutside;

class LevelIndexTest : public ::testing::Test, public IndexHarness {};

TEST_F(LevelIndexTest, CollectionWithoutCheckIsOnlyEntered) {
  CaptureStdout();
  LevelKey* a = Hand("A", kSame, 1);
  LevelKey* b = Hand("A", kSame, 2);
  LevelKey* c = Hand("B", kSame, 3);
  EXPECT_EQ("", GetCapturedStdout());
  EXPECT_EQ(0, counters.uniqueLevels);
  EXPECT_EQ(0, counters.duplicateLevels);
  const IndexArrays& global = index.Global();
  EXPECT_EQ((std::vector<LevelKey*>{a, b, c}), Contents(global.entries));
  EXPECT_EQ((std::vector<LevelKey*>{a, b, c}), Contents(global.sorted));
  EXPECT_EQ(1, a->headPosition);
  EXPECT_EQ(3, c->headPosition);
  EXPECT_STREQ("c.txt", c->displayPath.Text());
  EXPECT_STREQ("/abs/c.txt", c->fullPath.Text());
}

TEST_F(LevelIndexTest, ThreeEqualLevelsAreReportedAgainstTheOldest) {
  settings.checkCollection = true;
  EXPECT_EQ("  ***    1 (   10 -   15) is unique\n", Output("A", kSame, 1));
  EXPECT_EQ("dup(1)         2 (   20 -   25) ==     1 (   10 -   15) from c.txt\n",
            Output("A", kSame, 2));
  EXPECT_EQ("dup(2)         3 (   30 -   35) ==     1 (   10 -   15) from c.txt\n",
            Output("A", kSame, 3));
  EXPECT_EQ(1, counters.uniqueLevels);
  EXPECT_EQ(2, counters.duplicateLevels);
  EXPECT_EQ(3u, index.Global().sorted.Count());  // duplicates are entered too
}

TEST_F(LevelIndexTest, ShowAllMatchesReportsEveryEarlierEqualLevel) {
  settings.checkCollection = true;
  settings.showAllMatches = true;
  Output("A", kSame, 1);
  Output("A", kSame, 2);
  EXPECT_EQ(
      "dup(2)         3 (   30 -   35) ==     1 (   10 -   15) from c.txt\n"
      "                          ==     2 (   20 -   25) from c.txt\n",
      Output("A", kSame, 3));
  EXPECT_EQ(2, counters.duplicateLevels);  // one per level, not per line
}

TEST_F(LevelIndexTest, WithoutDuplicateReportsNothingIsCounted) {
  settings.checkCollection = true;
  settings.reportDuplicates = false;
  Output("A", kSame, 1);
  EXPECT_EQ("", Output("A", kSame, 2));
  EXPECT_EQ(1, counters.uniqueLevels);
  EXPECT_EQ(0, counters.duplicateLevels);
}

TEST_F(LevelIndexTest, MenDecideTheMarkerInTheDefaultComparison) {
  struct Case {
    int32_t candidateMan;
    bool reportManMoved;
    const char* line;  // empty: passed over, the level is unique
  } cases[] = {
      {kSame, false, "dup(1)         2 (   20 -   25) ==     1 (   10 -   15) from c.txt\n"},
      {kReachable, false,
       "dup(1)         2 (   20 -   25) ~=     1 (   10 -   15) from c.txt\n"},
      {kUnreachable, false, ""},
      {kUnreachable, true, "dup(1)         2 (   20 -   25) ##     1 (   10 -   15) from c.txt\n"},
      {kOutside, false, ""},
      {kOutside, true, "dup(1)         2 (   20 -   25) ##     1 (   10 -   15) from c.txt\n"},
  };
  for (const Case& c : cases) {
    IndexHarness h;
    h.settings.checkCollection = true;
    h.settings.reportManMoved = c.reportManMoved;
    h.settings.reportUnique = false;
    h.Output("A", c.candidateMan, 1);
    EXPECT_EQ(c.line, h.Output("A", kSame, 2)) << "candidate man " << c.candidateMan;
    EXPECT_EQ(*c.line ? 1 : 0, h.counters.duplicateLevels);
    EXPECT_EQ(*c.line ? 1 : 2, h.counters.uniqueLevels);
  }
}

TEST_F(LevelIndexTest, ManInAnotherAreaKeepsTheSearchGoing) {
  settings.checkCollection = true;
  settings.reportManMoved = true;
  Output("A", kUnreachable, 1);
  Output("A", kSame, 2);
  Output("A", kSame, 3);
  EXPECT_EQ(
      "dup(3)         4 (   40 -   45) ##     1 (   10 -   15) from c.txt\n"
      "                          ==     2 (   20 -   25) from c.txt\n",
      Output("A", kSame, 4));
  EXPECT_EQ('=', index.Global().entries[3]->marker);  // the latest printed line's
}

TEST_F(LevelIndexTest, NarrowedComparisonsIgnoreTheMan) {
  struct Case {
    int stripMode;
    char compareMode;
    int32_t targetThreshold;
    int32_t targetCount;
    bool reportManMoved;
    const char* marker;  // null: passed over
  } cases[] = {
      {1, 0, 0, 0, false, "~~"},     // -b
      {2, 0, 0, 0, false, "~~"},     // -t
      {0, 'E', 0, 0, false, "~~"},   // -E
      {0, 'i', 0, 0, false, "~~"},   // -i
      {0, 'T', 0, 3, false, "~3~"},  // -T
      {1, 'T', 3, 3, false, "~3~"},  // -T wins over -b; the threshold is reached
      {0, 'T', 12, 3, false, nullptr},
      {0, 'T', 12, 3, true, "~~"},
      {0, 'T', -1, 3, false, nullptr},  // unsigned: never reached
  };
  for (const Case& c : cases) {
    IndexHarness h;
    h.settings.checkCollection = true;
    h.settings.reportUnique = false;
    h.settings.stripMode = c.stripMode;
    h.settings.compareMode = c.compareMode;
    h.settings.targetThreshold = c.targetThreshold;
    h.settings.reportManMoved = c.reportManMoved;
    h.level.targetCount = c.targetCount;
    h.Output("A", kUnreachable, 1);
    std::string expected;
    if (c.marker != nullptr) {
      expected = std::string("dup(1)         2 (   20 -   25) ") + c.marker +
                 "     1 (   10 -   15) from c.txt\n";
    }
    EXPECT_EQ(expected, h.Output("A", kSame, 2))
        << "strip " << c.stripMode << " mode " << (c.compareMode ? c.compareMode : '0')
        << " threshold " << c.targetThreshold;
  }
}

TEST_F(LevelIndexTest, TargetModeEntryOutsideTheGridIsNotManless) {
  // The targets-only mode may give an ordinary entry a negative man
  // position; it is still an ordinary entry of the sorted index.
  settings.checkCollection = true;
  settings.compareMode = 'T';
  settings.reportUnique = false;
  level.targetCount = 2;
  Output("A", -9, 1);
  EXPECT_EQ("dup(1)         2 (   20 -   25) ~2~     1 (   10 -   15) from c.txt\n",
            Output("A", -9, 2));
  EXPECT_EQ(2u, index.Global().sorted.Count());
  EXPECT_EQ(0u, index.Global().manless.Count());
}

TEST_F(LevelIndexTest, NamedFileIsComparedWithCollectionThenWithItself) {
  Hand("A", kSame, 1);
  Hand("A", kSame, 2);
  StartNamedPass();
  settings.showAllMatches = true;
  EXPECT_EQ(
      "dup(1)         1 (   10 -   15) ==     1 (   10 -   15) from c.txt\n"
      "                          ==     2 (   20 -   25) from c.txt\n",
      Output("A", kSame, 1));
  EXPECT_EQ(
      "dup(2)         2 (   20 -   25) ==     1 (   10 -   15) from c.txt\n"
      "                          ==     2 (   20 -   25) from c.txt\n"
      "                          ==     1 (   10 -   15) ***\n",
      Output("A", kSame, 2));
  EXPECT_TRUE(settings.showAllMatches);  // restored after the file's search
  EXPECT_EQ(2u, fileArrays.sorted.Count());
  EXPECT_EQ(2u, fileArrays.entries.Count());
  EXPECT_EQ(0, fileArrays.entries[1]->headPosition);
  EXPECT_TRUE(fileArrays.entries[1]->displayPath.IsEmpty());
  EXPECT_EQ(2u, index.Global().sorted.Count());  // the collection is only searched
}

TEST_F(LevelIndexTest, NamedFileWithoutCollectionMatchStartsWithTheFirstForm) {
  Hand("B", kSame, 1);
  StartNamedPass();
  settings.showAllMatches = true;
  EXPECT_EQ("  ***    1 (   10 -   15) is unique\n", Output("A", kSame, 1));
  Output("A", kSame, 2);
  // Within its file a level stops at the first identical match, -* or not.
  EXPECT_EQ("dup(2)         3 (   30 -   35) ==     1 (   10 -   15) ***\n",
            Output("A", kSame, 3));
  EXPECT_EQ(1, counters.uniqueLevels);
  EXPECT_EQ(2, counters.duplicateLevels);
}

TEST_F(LevelIndexTest, ManlessEntryOfAMatchedLevelIsEnteredUnsearched) {
  settings.checkCollection = true;
  settings.reportManMoved = true;
  settings.reportUnique = false;
  Hand("M", kSame, 1);
  Hand("A", kSame, 2);
  // Level 3 matches level 2; its man-less form equals level 1 but is not
  // looked for, because the level already has its match.
  EXPECT_EQ("dup(1)         3 (   30 -   35) ==     2 (   20 -   25) from c.txt\n",
            Output("A", kSame, 3, "M"));
  const IndexArrays& global = index.Global();
  ASSERT_EQ(1u, global.manless.Count());
  EXPECT_EQ(3, global.manless[0]->levelNumber);
  EXPECT_EQ(2, global.manless[0]->siblingIndex);  // level 3's first entry
  EXPECT_STREQ("c.txt", global.manless[0]->displayPath.Text());
}

TEST_F(LevelIndexTest, ManlessEntryThatMetACandidateIsDiscarded) {
  settings.checkCollection = true;
  settings.reportManMoved = true;
  Output("M", kSame, 1);
  // Level 2 is unique; its man-less form equals level 1: reported, never
  // counted unique a second time, and then dropped.
  EXPECT_EQ(
      "  ***    2 (   20 -   25) is unique\n"
      "dup(1)         2 (   20 -   25) ##     1 (   10 -   15) from c.txt\n",
      Output("A", kSame, 2, "M"));
  EXPECT_EQ(2, counters.uniqueLevels);
  EXPECT_EQ(1, counters.duplicateLevels);
  EXPECT_EQ(0u, index.Global().manless.Count());
  EXPECT_EQ(2u, index.Global().sorted.Count());
}

TEST_F(LevelIndexTest, ManlessIndexIsSearchedWhenNoOrdinaryEntryIsEqual) {
  settings.checkCollection = true;
  settings.reportManMoved = true;
  settings.reportUnique = false;
  Hand("A", kSame, 1, "M");  // nothing to meet: kept in the man-less index
  ASSERT_EQ(1u, index.Global().manless.Count());
  EXPECT_EQ("dup(1)         2 (   20 -   25) ##     1 (   10 -   15) from c.txt\n",
            Output("M", kSame, 2));
}

TEST_F(LevelIndexTest, ManlessEntryMeetingItsOwnLevelIsPassedOver) {
  settings.checkCollection = true;
  settings.reportManMoved = true;
  // The man-less form equals the level's own entry: nothing is reported
  // and, no other candidate having been examined, the entry is kept.
  EXPECT_EQ("  ***    1 (   10 -   15) is unique\n", Output("A", kSame, 1, "A"));
  EXPECT_EQ(1u, index.Global().manless.Count());
  EXPECT_EQ(0, counters.duplicateLevels);
}

// ---- duplicate groups (-C) ----------------------------------------------

class GroupTest : public LevelIndexTest {
 protected:
  GroupTest() {
    settings.checkCollection = true;
    settings.groupReport = true;
    settings.showAllMatches = true;
  }
};

TEST_F(GroupTest, EqualLevelsFormOneGroupAndNothingIsPrinted) {
  CaptureStdout();
  LevelKey* a = Hand("A", kSame, 1);
  LevelKey* b = Hand("B", kSame, 2);
  LevelKey* a2 = Hand("A", kReachable, 3);
  LevelKey* c = Hand("C", kSame, 4);
  EXPECT_EQ("", GetCapturedStdout());
  EXPECT_EQ(1, counters.groupNumber);
  EXPECT_EQ(0, counters.uniqueLevels);  // the group report counts them
  EXPECT_EQ(0, counters.duplicateLevels);
  EXPECT_EQ(1, a->group);
  EXPECT_EQ(0, a->marker);
  EXPECT_EQ(a2, a->next);
  EXPECT_EQ(1, a2->group);
  EXPECT_EQ('~', a2->marker);
  EXPECT_EQ(1, a2->headPosition);
  EXPECT_EQ(nullptr, a2->next);
  EXPECT_EQ(0, b->group);
  EXPECT_EQ(0, c->group);
  EXPECT_EQ(4, c->headPosition);
}

TEST_F(GroupTest, LevelEqualToTwoEarlierOnesIsLinkedOnceAtTheEndOfTheGroup) {
  LevelKey* a = Hand("A", kSame, 1);
  LevelKey* a2 = Hand("A", kSame, 2);
  LevelKey* a3 = Hand("A", kSame, 3);
  EXPECT_EQ(a2, a->next);
  EXPECT_EQ(a3, a2->next);
  EXPECT_EQ(nullptr, a3->next);
  EXPECT_EQ(1, a3->headPosition);
  EXPECT_EQ(1, counters.groupNumber);
}

TEST_F(GroupTest, ManlessMatchLinksTheLevelsFirstEntries) {
  settings.reportManMoved = true;
  LevelKey* a = Hand("A", kSame, 1, "M");  // kept in the man-less index
  LevelKey* b = Hand("B", kSame, 2, "M");  // its man-less entry meets a's
  EXPECT_EQ(1, a->group);
  EXPECT_EQ(b, a->next);
  EXPECT_EQ('#', b->marker);
  EXPECT_EQ(1, b->headPosition);
  EXPECT_EQ(1u, index.Global().manless.Count());  // b's was discarded
}

TEST_F(GroupTest, WithManMovedAGroupMemberStandsForItsHead) {
  settings.reportManMoved = true;
  // Level 1 joins level 2's form only through its man-less entry, so the
  // group's head holds another form than its member.
  LevelKey* head = Hand("H", kSame, 1, "A");
  LevelKey* member = Hand("A", kUnreachable, 2);
  ASSERT_EQ(member, head->next);
  // Level 3 finds the member first, but is judged against the head (whose
  // man it can reach), not against the member (whose man it could not).
  LevelKey* third = Hand("A", kSame, 3);
  EXPECT_EQ('=', third->marker);
  EXPECT_EQ(third, member->next);
  EXPECT_EQ(1, third->headPosition);
}

}  // namespace
