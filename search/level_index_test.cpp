// Tests of the duplicate decision with hand-made keys: the markers and what
// the man decides, all matches or the first, man-less entries, the named
// pass's own scope for each file, the earlier named files of --cross, and
// the duplicate groups of -C. What the index says of an entry is written as
// the report would get it.
#include "search/level_index.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/drawn_levels.h"

// The scopes of an index, as the tests look into them.
struct LevelIndexProbe {
  static const IndexScope& Global(const LevelIndex& index) { return index.global_; }
  static const IndexScope& File(const LevelIndex& index) { return index.file_; }
  static const IndexScope& EarlierFiles(const LevelIndex& index) { return index.earlierFiles_; }
};

namespace {

using Said = std::vector<std::string>;

// A key with the given packed bytes on a canonical grid of 7 x 3.
std::unique_ptr<LevelKey> MakeKey(const std::string& form, int32_t manPos, int number) {
  std::unique_ptr<LevelKey> key = NewLevelKey(reinterpret_cast<const uint8_t*>(form.data()),
                                              static_cast<int32_t>(form.size()));
  key->form.normWidth = 7;
  key->form.normHeight = 3;
  key->form.normManPos = manPos;
  key->levelNumber = number;
  key->firstLine = number * 10;
  key->lastLine = number * 10 + 5;
  return key;
}

// A duplicate line: "dup(n) " on the level's first, then the entry's number
// on the first line of an examination or "..." on the next ones, the
// marker, the candidate's number and where it comes from.
std::string Describe(const LevelKey& entry, const MatchLine& line) {
  std::string text;
  if (line.dupNumber > 0) text += "dup(" + std::to_string(line.dupNumber) + ") ";
  text += line.first ? std::to_string(entry.levelNumber) : std::string("...");
  const LevelKey& candidate = *line.match.candidate;
  std::string marker;
  switch (line.match.marker) {
    case MatchMarker::kSame: marker = "=="; break;
    case MatchMarker::kManMoved: marker = "~="; break;
    case MatchMarker::kManApart: marker = "##"; break;
    case MatchMarker::kAlike: marker = "~~"; break;
    case MatchMarker::kTargets: marker = "~" + std::to_string(line.match.targetCount) + "~"; break;
  }
  text += " " + marker + " " + std::to_string(candidate.levelNumber) + " ";
  text += candidate.DisplayPath().IsEmpty() ? std::string("own file")
                                          : std::string("from ") + candidate.DisplayPath().Text();
  return text;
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

  explicit IndexHarness(
      std::unique_ptr<CandidateLookup> lookup = std::make_unique<EqualFormLookup>())
      : index(settings, &counters, &workspace, std::move(lookup)) {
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
  }

  // Hands level `number` to the index as the run does: its entry, then,
  // when manlessForm is given, its man-less entry. Returns the first entry
  // as the index keeps it.
  LevelKey* Hand(const std::string& form, int32_t manPos, int number,
                 const char* manlessForm = nullptr) {
    LevelMatchState state;
    HandEntry(MakeKey(form, manPos, number), false, &state);
    if (manlessForm != nullptr) HandEntry(MakeKey(manlessForm, -1, number), true, &state);
    return state.first;
  }

  // What the index said of handing one level: its duplicate lines, and
  // "unique n" when it counted the level unique.
  Said Output(const std::string& form, int32_t manPos, int number,
              const char* manlessForm = nullptr) {
    said.clear();
    Hand(form, manPos, number, manlessForm);
    return said;
  }

  void StartNamedPass() {
    settings.namedPass = true;
    file = SourceFile();
    index.BeginFile();
  }

  // The named file being read ends, found as `found`, and the next begins.
  void NextNamedFile(const char* found) {
    SourceFile names;
    names.foundPath.Assign(found);
    names.fullPath.Assign((std::string("/abs/") + found).c_str());
    index.EndFile(names);
    index.BeginFile();
  }

  SearchSettings settings;
  RunCounters counters;
  GeometryWorkspace workspace;
  LevelIndex index;
  c_SokobanLevel level;
  Examination exam;  // the canonical form is the grid itself: no turn, no trim
  SourceFile file;
  Said said;

 private:
  void HandEntry(std::unique_ptr<LevelKey> entry, bool manless, LevelMatchState* state) {
    if (!settings.namedPass && !settings.checkCollection) {
      index.EnterOnly(std::move(entry), manless, file, state);
      return;
    }
    const Verdict verdict = index.Check(entry.get(), {&level, &exam, manless}, state);
    for (const MatchLine& line : verdict.lines) said.push_back(Describe(*entry, line));
    if (verdict.unique) said.push_back("unique " + std::to_string(entry->levelNumber));
    index.Enter(std::move(entry), verdict, manless, file, state);
  }
};

constexpr int32_t IndexHarness::kSame;
constexpr int32_t IndexHarness::kReachable;
constexpr int32_t IndexHarness::kUnreachable;
constexpr int32_t IndexHarness::kOutside;

class LevelIndexTest : public ::testing::Test, public IndexHarness {};

// A lookup that finds, in every scope, the entries at the positions it is
// given (those the scope holds), whatever their form.
class ListedLookup : public CandidateLookup {
 public:
  explicit ListedLookup(const std::vector<uint32_t>* positions) : positions_(positions) {}
  void Start(const LevelKey&, const IndexScope& scope) override {
    scope_ = &scope;
    next_ = 0;
  }
  Candidate Next() override {
    Candidate found;
    while (next_ < positions_->size() && found.entry == nullptr) {
      const uint32_t position = (*positions_)[next_++];
      if (position < scope_->sorted.Count()) found.entry = scope_->sorted.At(position);
    }
    return found;
  }

 private:
  const std::vector<uint32_t>* positions_;
  const IndexScope* scope_ = nullptr;
  size_t next_ = 0;
};

// The index judges and reports what a lookup finds, in its order, and
// ends the search as it would on equal forms; the level's own entry is
// never a candidate.
TEST(CandidateLookupTest, TheIndexJudgesWhatAnyLookupFinds) {
  std::vector<uint32_t> positions;
  IndexHarness h(std::make_unique<ListedLookup>(&positions));
  h.settings.checkCollection = true;
  EXPECT_EQ(Said{"unique 1"}, h.Output("A", IndexHarness::kSame, 1));
  EXPECT_EQ(Said{"unique 2"}, h.Output("B", IndexHarness::kUnreachable, 2));
  EXPECT_EQ(Said{"unique 3"}, h.Output("C", IndexHarness::kSame, 3));
  positions = {1, 2, 0};
  h.settings.reportManMoved = true;
  EXPECT_EQ((Said{"dup(1) 4 ## 2 from c.txt", "... == 3 from c.txt"}),
            h.Output("D", IndexHarness::kSame, 4));
  h.settings.showAllMatches = true;
  EXPECT_EQ((Said{"dup(2) 5 ## 2 from c.txt", "... == 3 from c.txt", "... == 1 from c.txt"}),
            h.Output("E", IndexHarness::kSame, 5));
  // The man-less entry of level 6 is offered its level's first entry.
  positions = {5};
  EXPECT_EQ(Said{"unique 6"}, h.Output("F", IndexHarness::kSame, 6, "G"));
}

TEST_F(LevelIndexTest, CollectionWithoutCheckIsOnlyEntered) {
  LevelKey* a = Hand("A", kSame, 1);
  LevelKey* b = Hand("A", kSame, 2);
  LevelKey* c = Hand("B", kSame, 3);
  EXPECT_EQ(Said(), said);
  EXPECT_EQ(0, counters.uniqueLevels);
  EXPECT_EQ(0, counters.duplicateLevels);
  const KeyIndex& entries = index.AllEntries();
  ASSERT_EQ(3u, entries.Count());
  EXPECT_EQ(a, entries.At(0));
  EXPECT_EQ(b, entries.At(1));
  EXPECT_EQ(c, entries.At(2));
  EXPECT_EQ(1, a->headPosition);
  EXPECT_EQ(3, c->headPosition);
  EXPECT_STREQ("c.txt", c->DisplayPath().Text());
  EXPECT_STREQ("/abs/c.txt", c->FullPath().Text());
}

TEST_F(LevelIndexTest, ThreeEqualLevelsAreReportedAgainstTheOldest) {
  settings.checkCollection = true;
  EXPECT_EQ(Said{"unique 1"}, Output("A", kSame, 1));
  EXPECT_EQ(Said{"dup(1) 2 == 1 from c.txt"}, Output("A", kSame, 2));
  EXPECT_EQ(Said{"dup(2) 3 == 1 from c.txt"}, Output("A", kSame, 3));
  EXPECT_EQ(1, counters.uniqueLevels);
  EXPECT_EQ(2, counters.duplicateLevels);
  EXPECT_EQ(3u, index.AllEntries().Count());  // duplicates are entered too
}

TEST_F(LevelIndexTest, ShowAllMatchesReportsEveryEarlierEqualLevel) {
  settings.checkCollection = true;
  settings.showAllMatches = true;
  Output("A", kSame, 1);
  Output("A", kSame, 2);
  EXPECT_EQ((Said{"dup(2) 3 == 1 from c.txt", "... == 2 from c.txt"}), Output("A", kSame, 3));
  EXPECT_EQ(2, counters.duplicateLevels);  // one per level, not per line
}

TEST_F(LevelIndexTest, WithoutDuplicateReportsNothingIsCounted) {
  settings.checkCollection = true;
  settings.reportDuplicates = false;
  Output("A", kSame, 1);
  EXPECT_EQ(Said(), Output("A", kSame, 2));
  EXPECT_EQ(1, counters.uniqueLevels);
  EXPECT_EQ(0, counters.duplicateLevels);
}

TEST_F(LevelIndexTest, MenDecideTheMarkerInTheDefaultComparison) {
  struct Case {
    int32_t candidateMan;
    bool reportManMoved;
    const char* line;  // empty: passed over, the level is unique
  } cases[] = {
      {kSame, false, "dup(1) 2 == 1 from c.txt"},
      {kReachable, false, "dup(1) 2 ~= 1 from c.txt"},
      {kUnreachable, false, ""},
      {kUnreachable, true, "dup(1) 2 ## 1 from c.txt"},
      {kOutside, false, ""},
      {kOutside, true, "dup(1) 2 ## 1 from c.txt"},
  };
  for (const Case& c : cases) {
    IndexHarness h;
    h.settings.checkCollection = true;
    h.settings.reportManMoved = c.reportManMoved;
    h.Output("A", c.candidateMan, 1);
    const Said expected = *c.line ? Said{c.line} : Said{"unique 2"};
    EXPECT_EQ(expected, h.Output("A", kSame, 2)) << "candidate man " << c.candidateMan;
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
  EXPECT_EQ((Said{"dup(3) 4 ## 1 from c.txt", "... == 2 from c.txt"}), Output("A", kSame, 4));
  EXPECT_EQ('=', index.AllEntries().At(3)->marker);  // the latest printed line's
}

TEST_F(LevelIndexTest, NarrowedComparisonsIgnoreTheMan) {
  struct Case {
    StripMode stripMode;
    CompareMode compareMode;
    int32_t targetThreshold;
    int32_t targetCount;
    bool reportManMoved;
    const char* marker;  // null: passed over
  } cases[] = {
      {StripMode::kBoxes, CompareMode::kDefault, 0, 0, false, "~~"},
      {StripMode::kBoxesAndTargets, CompareMode::kDefault, 0, 0, false, "~~"},
      {StripMode::kNone, CompareMode::kEmptySpaces, 0, 0, false, "~~"},
      {StripMode::kNone, CompareMode::kInternalWallsOff, 0, 0, false, "~~"},
      {StripMode::kNone, CompareMode::kTargetsOnly, 0, 3, false, "~3~"},
      // -T wins over -b; the threshold is reached.
      {StripMode::kBoxes, CompareMode::kTargetsOnly, 3, 3, false, "~3~"},
      {StripMode::kNone, CompareMode::kTargetsOnly, 12, 3, false, nullptr},
      {StripMode::kNone, CompareMode::kTargetsOnly, 12, 3, true, "~~"},
      // Unsigned: a negative threshold is never reached.
      {StripMode::kNone, CompareMode::kTargetsOnly, -1, 3, false, nullptr},
  };
  for (const Case& c : cases) {
    IndexHarness h;
    h.settings.checkCollection = true;
    h.settings.stripMode = c.stripMode;
    h.settings.compareMode = c.compareMode;
    h.settings.targetThreshold = c.targetThreshold;
    h.settings.reportManMoved = c.reportManMoved;
    h.exam.targetCount = c.targetCount;
    h.Output("A", kUnreachable, 1);
    const Said expected = c.marker != nullptr
                              ? Said{std::string("dup(1) 2 ") + c.marker + " 1 from c.txt"}
                              : Said{"unique 2"};
    EXPECT_EQ(expected, h.Output("A", kSame, 2))
        << "strip " << int(c.stripMode) << " mode " << int(c.compareMode) << " threshold "
        << c.targetThreshold;
  }
}

TEST_F(LevelIndexTest, TargetModeEntryOutsideTheGridIsNotManless) {
  // The targets-only mode may give an ordinary entry a negative man
  // position; it is still an ordinary entry of the sorted index.
  settings.checkCollection = true;
  settings.compareMode = CompareMode::kTargetsOnly;
  exam.targetCount = 2;
  Output("A", -9, 1);
  EXPECT_EQ(Said{"dup(1) 2 ~2~ 1 from c.txt"}, Output("A", -9, 2));
  EXPECT_EQ(2u, LevelIndexProbe::Global(index).sorted.Count());
  EXPECT_EQ(0u, LevelIndexProbe::Global(index).manless.Count());
}

TEST_F(LevelIndexTest, NamedFileIsComparedWithCollectionThenWithItself) {
  Hand("A", kSame, 1);
  Hand("A", kSame, 2);
  StartNamedPass();
  settings.showAllMatches = true;
  EXPECT_EQ((Said{"dup(1) 1 == 1 from c.txt", "... == 2 from c.txt"}), Output("A", kSame, 1));
  EXPECT_EQ((Said{"dup(2) 2 == 1 from c.txt", "... == 2 from c.txt", "... == 1 own file"}),
            Output("A", kSame, 2));
  EXPECT_TRUE(settings.showAllMatches);  // never changed by the search
  EXPECT_EQ(2u, LevelIndexProbe::File(index).sorted.Count());
  EXPECT_EQ(0, LevelIndexProbe::File(index).sorted.At(1)->headPosition);
  EXPECT_TRUE(LevelIndexProbe::File(index).sorted.At(1)->DisplayPath().IsEmpty());
  EXPECT_EQ(2u, LevelIndexProbe::Global(index).sorted.Count());  // the collection is only searched
  index.BeginFile();
  EXPECT_EQ(0u, LevelIndexProbe::File(index).sorted.Count());  // the next file starts afresh
}

TEST_F(LevelIndexTest, NamedFileWithoutCollectionMatchStartsWithTheFirstForm) {
  Hand("B", kSame, 1);
  StartNamedPass();
  settings.showAllMatches = true;
  EXPECT_EQ(Said{"unique 1"}, Output("A", kSame, 1));
  Output("A", kSame, 2);
  // Within its file a level stops at the first identical match, -* or not.
  EXPECT_EQ(Said{"dup(2) 3 == 1 own file"}, Output("A", kSame, 3));
  EXPECT_EQ(1, counters.uniqueLevels);
  EXPECT_EQ(2, counters.duplicateLevels);
}

// ---- the earlier named files (--cross) ------------------------------------

TEST_F(LevelIndexTest, EarlierNamedFilesAreMetOnlyWithCross) {
  for (bool cross : {false, true}) {
    IndexHarness h;
    h.StartNamedPass();
    h.settings.crossNamedFiles = cross;
    h.Output("A", kSame, 1);
    h.Output("B", kSame, 2);
    h.NextNamedFile("new/one.txt");
    const Said expected = cross ? Said{"dup(1) 1 == 2 from new/one.txt"} : Said{"unique 1"};
    EXPECT_EQ(expected, h.Output("B", kSame, 1)) << "cross " << cross;
    EXPECT_EQ(1u, LevelIndexProbe::File(h.index).sorted.Count());
    // Kept with --cross, deleted without.
    EXPECT_EQ(cross ? 2u : 0u, LevelIndexProbe::EarlierFiles(h.index).sorted.Count());
  }
}

TEST_F(LevelIndexTest, EarlierFilesKeepTheirNamesAndTheirOrder) {
  StartNamedPass();
  settings.crossNamedFiles = true;
  settings.showAllMatches = true;
  Output("A", kSame, 1);
  NextNamedFile("new/one.txt");
  Output("A", kSame, 1);
  NextNamedFile("two.txt");
  // Its own file first, then the files before it, oldest first.
  Output("B", kSame, 1);
  EXPECT_EQ((Said{"dup(2) 2 == 1 from new/one.txt", "... == 1 from two.txt"}),
            Output("A", kSame, 2));
  const KeyIndex& earlier = LevelIndexProbe::EarlierFiles(index).sorted;
  ASSERT_EQ(2u, earlier.Count());
  EXPECT_STREQ("/abs/two.txt", earlier.At(1)->FullPath().Text());
  EXPECT_EQ(0, earlier.At(1)->headPosition);  // no groups in the named pass
  NextNamedFile("three.txt");
  EXPECT_EQ(4u, earlier.Count());
  EXPECT_STREQ("three.txt", earlier.At(3)->DisplayPath().Text());
}

// Without -*, one identical match from another file is enough: the library
// has it first, and the earlier named files are not searched. With -*, or
// when the library's match is not identical, they are, after the level's
// own file.
TEST_F(LevelIndexTest, LibraryComesFirstAndEarlierFilesFollowTheRulesOfAllMatches) {
  struct Case {
    bool showAllMatches;
    bool reportManMoved;
    int32_t libraryMan;
    Said said;
  } cases[] = {
      {false, false, kSame, {"dup(4) 2 == 1 from c.txt", "... == 1 own file"}},
      {true, false, kSame,
       {"dup(4) 2 == 1 from c.txt", "... == 1 own file", "... == 1 from one.txt",
        "... == 2 from one.txt"}},
      {false, true, kUnreachable,
       {"dup(4) 2 ## 1 from c.txt", "... == 1 own file", "... == 1 from one.txt"}},
      {false, false, kUnreachable, {"dup(3) 2 == 1 own file", "... == 1 from one.txt"}},
  };
  for (const Case& c : cases) {
    IndexHarness h;
    h.settings.reportManMoved = c.reportManMoved;
    h.Hand("A", c.libraryMan, 1);
    h.StartNamedPass();
    h.settings.crossNamedFiles = true;
    h.settings.showAllMatches = c.showAllMatches;
    h.Hand("A", kSame, 1);
    h.Hand("A", kSame, 2);
    h.NextNamedFile("one.txt");
    h.Hand("A", kSame, 1);
    EXPECT_EQ(c.said, h.Output("A", kSame, 2))
        << "-* " << c.showAllMatches << " -m " << c.reportManMoved;
  }
}

TEST_F(LevelIndexTest, EarlierFilesJudgeTheManAndTheNarrowedComparisons) {
  struct Case {
    StripMode stripMode;
    CompareMode compareMode;
    bool reportManMoved;
    Said said;
  } cases[] = {
      {StripMode::kNone, CompareMode::kDefault, false, {"dup(2) 1 ~= 1 from one.txt"}},
      {StripMode::kNone, CompareMode::kDefault, true,
       {"dup(2) 1 ~= 1 from one.txt"}},  // identical: the search ends
      {StripMode::kBoxes, CompareMode::kDefault, false, {"dup(2) 1 ~~ 1 from one.txt"}},
      {StripMode::kNone, CompareMode::kTargetsOnly, false, {"dup(2) 1 ~4~ 1 from one.txt"}},
  };
  for (const Case& c : cases) {
    IndexHarness h;
    h.StartNamedPass();
    h.settings.crossNamedFiles = true;
    h.settings.stripMode = c.stripMode;
    h.settings.compareMode = c.compareMode;
    h.settings.reportManMoved = c.reportManMoved;
    h.exam.targetCount = 4;
    h.Hand("A", kReachable, 1);
    h.Hand("A", kUnreachable, 2);
    h.NextNamedFile("one.txt");
    EXPECT_EQ(c.said, h.Output("A", kSame, 1)) << "mode " << int(c.compareMode);
  }
  // The man in another area: passed over, or with -m reported and the
  // search goes on.
  for (bool reportManMoved : {false, true}) {
    IndexHarness h;
    h.StartNamedPass();
    h.settings.crossNamedFiles = true;
    h.settings.reportManMoved = reportManMoved;
    h.Hand("A", kUnreachable, 1);
    h.Hand("A", kReachable, 2);
    h.NextNamedFile("one.txt");
    const Said expected = reportManMoved
                              ? Said{"dup(2) 1 ## 1 from one.txt", "... ~= 2 from one.txt"}
                              : Said{"dup(1) 1 ~= 2 from one.txt"};
    EXPECT_EQ(expected, h.Output("A", kSame, 1)) << "-m " << reportManMoved;
  }
}

// -m: a man-less entry that met a level of its own file or of an earlier
// named file is discarded; one that met only the library's is kept and
// travels on with its file, its sibling still its level's first entry.
TEST_F(LevelIndexTest, ManlessEntriesOfNamedFilesWithCross) {
  settings.reportManMoved = true;
  Hand("L", kSame, 1);  // the library
  StartNamedPass();
  settings.crossNamedFiles = true;
  Hand("A", kSame, 1);
  Hand("B", kSame, 2, "M");  // nothing to meet: kept
  NextNamedFile("one.txt");
  ASSERT_EQ(1u, LevelIndexProbe::EarlierFiles(index).manless.Count());
  EXPECT_EQ(1, LevelIndexProbe::EarlierFiles(index).manless.At(0)->siblingIndex);
  EXPECT_STREQ("one.txt", LevelIndexProbe::EarlierFiles(index).manless.At(0)->DisplayPath().Text());
  // Its man-less form meets one.txt's: reported, and discarded.
  EXPECT_EQ((Said{"unique 1", "dup(1) 1 ## 2 from one.txt"}), Output("C", kSame, 1, "M"));
  EXPECT_EQ(0u, LevelIndexProbe::File(index).manless.Count());
  // Its man-less form meets the library's only: reported, and kept.
  EXPECT_EQ((Said{"unique 2", "dup(2) 2 ## 1 from c.txt"}), Output("D", kSame, 2, "L"));
  EXPECT_EQ(1u, LevelIndexProbe::File(index).manless.Count());
  NextNamedFile("two.txt");
  ASSERT_EQ(2u, LevelIndexProbe::EarlierFiles(index).manless.Count());
  EXPECT_EQ(3, LevelIndexProbe::EarlierFiles(index).manless.At(1)->siblingIndex);  // two.txt's level 2
  EXPECT_EQ(LevelIndexProbe::EarlierFiles(index).sorted.At(3)->levelNumber, 2);
}

TEST_F(LevelIndexTest, ManlessEntryOfAMatchedLevelIsEnteredUnsearched) {
  settings.checkCollection = true;
  settings.reportManMoved = true;
  Hand("M", kSame, 1);
  Hand("A", kSame, 2);
  // Level 3 matches level 2; its man-less form equals level 1 but is not
  // looked for, because the level already has its match.
  EXPECT_EQ(Said{"dup(1) 3 == 2 from c.txt"}, Output("A", kSame, 3, "M"));
  const KeyIndex& manless = LevelIndexProbe::Global(index).manless;
  ASSERT_EQ(1u, manless.Count());
  EXPECT_EQ(3, manless.At(0)->levelNumber);
  EXPECT_EQ(2, manless.At(0)->siblingIndex);  // level 3's first entry
  EXPECT_STREQ("c.txt", manless.At(0)->DisplayPath().Text());
}

TEST_F(LevelIndexTest, ManlessEntryThatMetACandidateIsDiscarded) {
  settings.checkCollection = true;
  settings.reportManMoved = true;
  Output("M", kSame, 1);
  // Level 2 is unique; its man-less form equals level 1: reported, never
  // counted unique a second time, and then dropped.
  EXPECT_EQ((Said{"unique 2", "dup(1) 2 ## 1 from c.txt"}), Output("A", kSame, 2, "M"));
  EXPECT_EQ(2, counters.uniqueLevels);
  EXPECT_EQ(1, counters.duplicateLevels);
  EXPECT_EQ(0u, LevelIndexProbe::Global(index).manless.Count());
  EXPECT_EQ(2u, LevelIndexProbe::Global(index).sorted.Count());
}

TEST_F(LevelIndexTest, ManlessIndexIsSearchedWhenNoOrdinaryEntryIsEqual) {
  settings.checkCollection = true;
  settings.reportManMoved = true;
  Hand("A", kSame, 1, "M");  // nothing to meet: kept in the man-less index
  ASSERT_EQ(1u, LevelIndexProbe::Global(index).manless.Count());
  EXPECT_EQ(Said{"dup(1) 2 ## 1 from c.txt"}, Output("M", kSame, 2));
}

TEST_F(LevelIndexTest, ManlessEntryMeetingItsOwnLevelIsPassedOver) {
  settings.checkCollection = true;
  settings.reportManMoved = true;
  // The man-less form equals the level's own entry: nothing is reported
  // and, no other candidate having been examined, the entry is kept.
  EXPECT_EQ(Said{"unique 1"}, Output("A", kSame, 1, "A"));
  EXPECT_EQ(1u, LevelIndexProbe::Global(index).manless.Count());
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

TEST_F(GroupTest, EqualLevelsFormOneGroupAndNothingIsSaid) {
  LevelKey* a = Hand("A", kSame, 1);
  LevelKey* b = Hand("B", kSame, 2);
  LevelKey* a2 = Hand("A", kReachable, 3);
  LevelKey* c = Hand("C", kSame, 4);
  EXPECT_EQ(Said(), said);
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
  EXPECT_EQ(1, a->group);  // one group, numbered once
  EXPECT_EQ(1, a3->group);
}

TEST_F(GroupTest, ManlessMatchLinksTheLevelsFirstEntries) {
  settings.reportManMoved = true;
  LevelKey* a = Hand("A", kSame, 1, "M");  // kept in the man-less index
  LevelKey* b = Hand("B", kSame, 2, "M");  // its man-less entry meets a's
  EXPECT_EQ(1, a->group);
  EXPECT_EQ(b, a->next);
  EXPECT_EQ('#', b->marker);
  EXPECT_EQ(1, b->headPosition);
  EXPECT_EQ(1u, LevelIndexProbe::Global(index).manless.Count());  // b's was discarded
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

// The index keeps its entries in blocks: a group whose members come
// thousands of levels after its head, and a man-less entry that meets a
// level entered blocks earlier, still link the kept entries.
TEST_F(GroupTest, GroupsSpanTheBlocksOfEntries) {
  settings.reportManMoved = true;
  LevelKey* head = Hand("A", kSame, 1);
  LevelKey* manlessHead = Hand("B", kSame, 2, "M");
  for (int i = 0; i < 2500; ++i) Hand("filler " + std::to_string(i), kSame, 3 + i);
  LevelKey* member = Hand("A", kSame, 3000);
  LevelKey* manlessMember = Hand("C", kSame, 3001, "M");
  LevelKey* last = Hand("A", kReachable, 3002);
  EXPECT_EQ(head, index.AllEntries().At(0));
  EXPECT_EQ(member, head->next);
  EXPECT_EQ(last, member->next);
  EXPECT_EQ(nullptr, last->next);
  EXPECT_EQ('~', last->marker);
  EXPECT_EQ(manlessMember, manlessHead->next);
  EXPECT_EQ(1, head->group);
  EXPECT_EQ(2, manlessHead->group);
  EXPECT_EQ(manlessHead->group, manlessMember->group);
}

// ---- similar levels with -C --------------------------------------------

// Levels drawn as text, examined and judged as the run judges them, in the
// collection pass of -C.
class SimilarGroupTest : public ::testing::Test {
 protected:
  SimilarGroupTest() {
    settings.checkCollection = true;
    settings.groupReport = true;
    settings.showAllMatches = true;
    file.displayPath.Assign("c.txt");
    file.fullPath.Assign("/abs/c.txt");
  }

  // Judges and enters level number, drawn as rows; its entry as kept.
  const LevelKey* Hand(const drawn::Rows& rows, int number) {
    levels.push_back(drawn::Level(rows, number));
    const c_SokobanLevel& level = *levels.back();
    Examination exam = Examine(level, settings.Geometry(), false, &workspace);
    std::unique_ptr<LevelKey> entry = MakeLevelKey(level, number, &exam);
    LevelMatchState state;
    const Verdict verdict = index->Check(entry.get(), {&level, &exam, false}, &state);
    EXPECT_TRUE(verdict.lines.empty());  // the group report says everything
    EXPECT_FALSE(verdict.unique);
    index->Enter(std::move(entry), verdict, false, file, &state);
    return state.first;
  }

  SearchSettings settings;
  RunCounters counters;
  GeometryWorkspace workspace;
  std::unique_ptr<LevelIndex> index;
  SourceFile file;
  std::vector<std::unique_ptr<c_SokobanLevel>> levels;
};

// A hall, a room, the hall with a pillar (one cell of 20 differs), the
// hall again, the room again. The similar levels are found as without -C
// and kept by entry for the group report; they join no group, so the
// groups and their numbers are those of a run without --similar.
TEST_F(SimilarGroupTest, SimilarLevelsAreKeptForTheGroupReportAndJoinNoGroup) {
  const drawn::Rows hall = {"#######", "#     #", "#     #", "#@$.  #", "#     #", "#######"};
  const drawn::Rows pillar = {"#######", "#     #", "#   # #", "#@$.  #", "#     #", "#######"};
  const drawn::Rows room = {"#####", "#   #", "#@$.#", "#   #", "#####"};
  struct Case {
    int32_t percent;
    // "level: similar level (differing cells), ..." for each level that has
    // similar levels, in entry order.
    std::vector<std::string> similar;
  };
  const Case cases[] = {
      {0, {}},
      {85, {"3: 1 (1)", "4: 3 (1)"}},
      {96, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    settings.similarPercent = c.percent;
    counters = RunCounters();
    index = std::make_unique<LevelIndex>(settings, &counters, &workspace);
    const LevelKey* entries[] = {Hand(hall, 1), Hand(room, 2), Hand(pillar, 3), Hand(hall, 4),
                                 Hand(room, 5)};
    std::vector<int32_t> groups;
    for (const LevelKey* entry : entries) groups.push_back(entry->group);
    EXPECT_EQ(groups, (std::vector<int32_t>{1, 2, 0, 1, 2}));
    EXPECT_EQ(entries[0]->next, entries[3]);
    std::vector<std::string> similar;
    for (const LevelKey* entry : entries) {
      auto found = index->GroupedSimilarLines().find(entry);
      if (found == index->GroupedSimilarLines().end()) continue;
      std::string text = std::to_string(entry->levelNumber) + ":";
      for (const SimilarLine& line : found->second) {
        text += " " + std::to_string(line.match.candidate->levelNumber) + " (" +
                std::to_string(line.match.differences) + ")";
      }
      similar.push_back(text);
    }
    EXPECT_EQ(similar, c.similar);
    EXPECT_EQ(counters.similarLevels, static_cast<int32_t>(c.similar.size()));
    EXPECT_EQ(counters.uniqueLevels, 0);  // the group report counts them
  }
}

}  // namespace
