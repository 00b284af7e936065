// Tests of the dump filter with its word match, and of the lines that each
// dump mode copies with a level, as the reader's texts give them.
#include "search/dump_selection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "levels/file_lines.h"
#include "tests/recording_report.h"
#include "tests/test_support.h"

namespace {

using test_support::ReadFile;
using test_support::ScratchFolder;

// Every expected dump starts with these bytes once, ahead of its first header, whatever the mode.
const std::string kHead = "\xEF\xBB\xBF\r\n";

struct WordCase {
  std::string text;
  std::string filter;
  bool matches;
};

TEST(MatchesWordTest, FindsTheFilterAsAWholeWord) {
  // The filter starts at byte 20001, after a space; the last case has no space, and it fails only
  // because the 'x' before the filter is a word byte.
  const std::string longText = std::string(20000, 'x') + " Ann";
  const std::vector<WordCase> cases = {
      {"", "", true},
      {"Ann", "", true},
      {"", "ann", false},
      {"Ann Smith", "ann", true},
      {"Smith, Ann", "ann", true},
      {"Joanna", "ann", false},
      {"Joanna and Ann", "ann", false},  // only the first occurrence counts
      {"ANN", "Ann", true},              // both sides are folded
      {"Bob", "ann", false},
      {"an", "ann", false},
      {"Ann2", "ann", true},  // digits end a word
      {"2Ann", "ann", true},
      {"_Ann_", "ann", true},  // so do '_' and the others between 'Z' and 'a'
      {"[Ann]", "ann", true},
      {"`Ann^", "ann", true},
      {"Anne", "ann", false},
      {"Ann\xC3\xA9", "ann", false},   // a byte of 0x80 and above is a letter
      {"\xC3\xA9" "Ann", "ann", false},
      {"\xC3\x84NN", "\xC3\xA4nn", false},  // only A-Z are folded
      {"\xC3\xA4nn", "\xC3\xA4nn", true},
      {std::string("x\0Ann", 5), "ann", true},  // a NUL byte is an ordinary byte
      {std::string("\0\0Annx", 6), "ann", false},
      {longText, "ann", true},  // no cut however long the text
      {std::string(20000, 'x') + "Ann", "ann", false},
  };
  for (const WordCase& c : cases) {
    // Only the first 40 bytes go into the trace, so the 20000-byte texts do not flood a failure
    // message.
    SCOPED_TRACE("text \"" + c.text.substr(0, 40) + "\", filter \"" + c.filter + "\"");
    // Each VString is built with an explicit length, so NUL bytes and empty strings reach
    // MatchesWord as they are.
    VString text(c.text.data(), static_cast<int>(c.text.size()));
    VString filter(c.filter.data(), static_cast<int>(c.filter.size()));
    EXPECT_EQ(MatchesWord(text, filter), c.matches);
  }
}

// In each case, set adjusts the settings and change adjusts the offered level or its level record;
// passes is the expected result of PassesDumpFilter.
struct FilterCase {
  const char* name;
  std::function<void(SearchSettings*)> set;
  std::function<void(DumpedLevel*, c_SokobanLevel*)> change;
  bool passes;
};

TEST(DumpFilterTest, AppliesRangesValidityAndWords) {
  // Each helper returns a new lambda that captures its numbers by value, so every case keeps its
  // own bounds after the helper has returned.
  auto boxes = [](int low, int high) {
    return [=](SearchSettings* s) { s->boxRange = {low, high}; };
  };
  using D = DumpedLevel*;
  using L = c_SokobanLevel*;
  auto boxCount = [](int n) { return [=](D d, L) { d->boxCount = n; }; };
  auto freeCount = [](int n) { return [=](D d, L) { d->freeBoxCount = n; }; };
  // Columns and rows count only the cells inside the frame, so n columns means width n + 2;
  // PassesFilter subtracts the 2 again.
  auto columns = [](int n) { return [=](D, L l) { l->width = n + 2; }; };
  auto rows = [](int n) { return [=](D, L l) { l->height = n + 2; }; };
  auto author = [](const char* a) { return [=](D, L l) { l->author.Assign(a); }; };
  auto title = [](const char* t) { return [=](D, L l) { l->title.Assign(t); }; };
  auto none = [](SearchSettings*) {};
  auto asIs = [](D, L) {};
  auto invalid = [](D d, L) { d->invalid = true; };

  // Count ranges treat only a negative bound as open, so boxes(0, 0) admits exactly 0 boxes; size
  // ranges treat 0 as open, so colRange {0, 20} admits 1 column.
  const std::vector<FilterCase> cases = {
      {"no filter", none, asIs, true},
      {"exactly 5 boxes, 5", boxes(5, 5), boxCount(5), true},
      {"exactly 5 boxes, 4", boxes(5, 5), boxCount(4), false},
      {"exactly 5 boxes, 6", boxes(5, 5), boxCount(6), false},
      {"at least 3, open high", boxes(3, -1), boxCount(300), true},
      {"at least 3, 2", boxes(3, -1), boxCount(2), false},
      {"at most 8, open low", boxes(-1, 8), boxCount(0), true},
      {"at most 8, 9", boxes(-1, 8), boxCount(9), false},
      {"none, 0", boxes(0, 0), boxCount(0), true},
      {"none, 1", boxes(0, 0), boxCount(1), false},
      {"free boxes 2, 2", [](SearchSettings* s) { s->freeRange = {2, 2}; }, freeCount(2), true},
      {"free boxes 2, 3", [](SearchSettings* s) { s->freeRange = {2, 2}; }, freeCount(3), false},
      {"free boxes ignore the box count", [](SearchSettings* s) { s->freeRange = {2, 2}; },
       boxCount(2), false},
      {"20 columns, 20", [](SearchSettings* s) { s->colRange = {20, 20}; }, columns(20), true},
      {"20 columns, 19", [](SearchSettings* s) { s->colRange = {20, 20}; }, columns(19), false},
      {"at most 20 columns, 1", [](SearchSettings* s) { s->colRange = {0, 20}; }, columns(1),
       true},
      {"at most 20 columns, 21", [](SearchSettings* s) { s->colRange = {0, 20}; }, columns(21),
       false},
      {"at least 10 rows, 50", [](SearchSettings* s) { s->rowRange = {10, 0}; }, rows(50), true},
      {"at least 10 rows, 9", [](SearchSettings* s) { s->rowRange = {10, 0}; }, rows(9), false},
      {"rows do not look at columns", [](SearchSettings* s) { s->rowRange = {10, 10}; },
       columns(10), false},
      {"invalid level", none, invalid, false},
      {"invalid level with includeInvalid",
       [](SearchSettings* s) { s->includeInvalid = true; }, invalid, true},
      {"author Ann Smith", [](SearchSettings* s) { s->authorFilter.Assign("ann"); },
       author("Ann Smith"), true},
      {"author Joanna", [](SearchSettings* s) { s->authorFilter.Assign("ann"); },
       author("Joanna"), false},
      {"author filter, level without author",
       [](SearchSettings* s) { s->authorFilter.Assign("ann"); }, asIs, false},
      {"author filter does not read the title",
       [](SearchSettings* s) { s->authorFilter.Assign("ann"); }, title("Ann"), false},
      {"title Smith, Ann", [](SearchSettings* s) { s->titleFilter.Assign("ann"); },
       title("Smith, Ann"), true},
      {"title Joanna and Ann", [](SearchSettings* s) { s->titleFilter.Assign("ann"); },
       title("Joanna and Ann"), false},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    SearchSettings settings;
    c.set(&settings);
    // Width 7 and height 5 give 5 columns and 3 rows, so columns(10) still fails rowRange {10,
    // 10}. The counts stay 0, so boxCount(2) leaves freeBoxCount outside {2, 2}.
    c_SokobanLevel level;
    level.width = 7;
    level.height = 5;
    DumpedLevel dumped;
    dumped.level = &level;
    c.change(&dumped, &level);
    // A null dump file is allowed here, because PassesDumpFilter only reads the settings and the
    // level.
    DumpSelection dumps(settings, nullptr);
    EXPECT_EQ(dumps.PassesDumpFilter(dumped), c.passes);
  }
}

// A grid with a frame of 0xFF around rows of '#' (wall), '$' (box), '*'
// (box on target), '.' (target) and floor; the caller's level owns it.
void SetGrid(c_SokobanLevel* level, const std::vector<std::string>& rows) {
  // columns is the length of the longest row; shorter rows are padded with floor below.
  size_t columns = 0;
  for (const std::string& row : rows) columns = std::max(columns, row.size());
  // The frame adds one cell on each side, so AddLevel's rows, which are five cells wide and three
  // high, give width 7 and height 5.
  level->width = static_cast<int32_t>(columns) + 2;
  level->height = static_cast<int32_t>(rows.size()) + 2;
  size_t cells = static_cast<size_t>(level->width) * level->height;
  // The grid comes from malloc, so a test that replaces it must release it with free, as
  // EveryLevelFiltersOnTheBoxesOfTheGridAsRead does.
  level->grid = static_cast<uint8_t*>(malloc(cells));
  memset(level->grid, 0xFF, cells);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < columns; ++c) {
      char ch = c < rows[r].size() ? rows[r][c] : ' ';
      uint8_t cell = ch == '#' ? 0x01 : ch == '$' ? 0x20 : ch == '*' ? 0x60 : ch == '.' ? 0x40 : 0;
      // Row r and column c land one cell in from the frame; with width 7, r = 0 and c = 0 go to
      // index 8.
      level->grid[(r + 1) * level->width + c + 1] = cell;
    }
  }
}

// A level file of 16 numbered lines with three levels in lines 3-5, 8-10
// and 13-15, the collection that the parser would make of it, and a dump
// file to copy into. The file itself is never written: the dump copies the
// lines as read.
class DumpModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int k = 1; k <= 16; ++k) {
      const std::string line = "line " + std::to_string(k);
      lines_.Add(line.data(), line.size());
    }
    levelPath_ = folder_.File("levels.txt");
    file_.collection = &collection_;
    file_.foundPath.Assign(levelPath_.c_str());
    file_.fullPath.Assign(levelPath_.c_str());
    dumpPath_ = folder_.File("dump.txt");
    dump_ = std::make_unique<DumpLines>(dumpPath_.c_str(), &report_);
    ASSERT_TRUE(dump_->ready);
  }

  c_SokobanLevel* AddLevel(int first, int last) {
    auto* level = new c_SokobanLevel;
    level->firstLine = first;
    level->lastLine = last;
    // Numbers are 1-based in the order the levels are added, because the count is taken before Add
    // changes it.
    level->number = static_cast<int32_t>(collection_.levels.Count()) + 1;
    // Each added level has one box, off target, so counting from the grid gives boxCount 1 and
    // freeBoxCount 1.
    SetGrid(level, {"#####", "#@$.#", "#####"});
    collection_.levels.Add(level);
    return level;
  }
  void AddThreeLevels() {
    AddLevel(3, 5);
    AddLevel(8, 10);
    AddLevel(13, 15);
  }

  // "line a\r\n" ... "line b\r\n"
  static std::string Lines(int a, int b) {
    std::string text;
    for (int k = a; k <= b; ++k) text += "line " + std::to_string(k) + "\r\n";
    return text;
  }
  std::string Header(int first, int last) const {
    // This is the header that DumpAllLevel and DumpUnique format as "%s (%d -%d)", followed by the
    // empty line that every expected header carries.
    return levelPath_ + " (" + std::to_string(first) + " -" + std::to_string(last) + ")\r\n\r\n";
  }
  // Closes the dump file first: it is written without sharing (and its
  // buffer is written out).
  std::string Dumped() {
    dump_.reset();
    return ReadFile(dumpPath_);
  }
  // A new, empty dump file in place of the one read.
  void StartAnotherDump() {
    ASSERT_TRUE(test_support::RemoveFile(dumpPath_));
    dump_ = std::make_unique<DumpLines>(dumpPath_.c_str(), &report_);
    ASSERT_TRUE(dump_->ready);
  }

  // The unique-level dump of the levels in the given slots, as the search
  // would make it for one file.
  void DumpUniqueSlots(const std::vector<int>& slots) {
    DumpSelection dumps(settings_, dump_.get());
    // kUnique copies each level with the lines after it and kUniquePreceded with the lines before
    // it, so the texts are rebuilt for the mode in force.
    UseTexts(settings_.dumpMode == DumpMode::kUnique ? DumpText::kFollowing
                                                      : DumpText::kPreceding);
    for (int i : slots) {
      DumpedLevel level = Offered(i);
      LevelKey key;
      // DumpUnique takes its header lines from the key, not from the level, so the level's own
      // range is copied into the key.
      key.firstLine = level.level->firstLine;
      key.lastLine = level.level->lastLine;
      dumps.DumpUnique(file_, level, key);
    }
  }
  void DumpEveryLevel() {
    DumpSelection dumps(settings_, dump_.get());
    UseTexts(DumpText::kFollowing);
    for (uint32_t i = 0; i < collection_.levels.Count(); ++i) {
      dumps.DumpAllLevel(file_, collection_.LevelAt(i), static_cast<int>(i));
    }
  }
  // The file's texts of the given kind, as its reader would give them.
  void UseTexts(DumpText kind) {
    // texts_ is replaced on each call and file_.texts points at it, so a test that switches modes
    // gets the texts of the latest kind.
    texts_ = TextsOfLevels(lines_, collection_, kind);
    file_.texts = &texts_;
  }
  // The level in slot i as the run offers it after examining it.
  DumpedLevel Offered(int i) {
    // The counts stay 0 and invalid stays false, which passes the default filter.
    DumpedLevel level;
    level.level = collection_.LevelAt(static_cast<uint32_t>(i));
    level.position = i;
    return level;
  }

  ScratchFolder folder_;
  FileLines lines_;
  LevelTexts texts_;
  std::string levelPath_;
  std::string dumpPath_;
  c_SokobanCollection collection_;
  DumpSourceFile file_;
  SearchSettings settings_;
  RecordingReport report_;
  std::unique_ptr<DumpLines> dump_;
};

TEST_F(DumpModesTest, FollowingLinesForUnique) {
  AddThreeLevels();
  settings_.dumpMode = DumpMode::kUnique;
  DumpUniqueSlots({0, 1, 2});
  EXPECT_EQ(Dumped(), kHead + Header(3, 5) + Lines(3, 7) + "\r\n\r\n" + Header(8, 10) +
                          Lines(8, 12) + "\r\n\r\n" + Header(13, 15) + Lines(13, 16) +
                          "\r\n\r\n");
}

TEST_F(DumpModesTest, PrecedingLinesForUnique) {
  AddThreeLevels();
  settings_.dumpMode = DumpMode::kUniquePreceded;
  DumpUniqueSlots({0, 1, 2});
  EXPECT_EQ(Dumped(), kHead + Header(3, 5) + Lines(1, 5) + "\r\n\r\n" + Header(8, 10) +
                          Lines(6, 10) + "\r\n\r\n" + Header(13, 15) + Lines(11, 16) +
                          "\r\n\r\n");
}

TEST_F(DumpModesTest, ALaterUniqueLevelSkipsTheLinesOfDuplicatesBeforeIt) {
  AddThreeLevels();
  settings_.dumpMode = DumpMode::kUniquePreceded;
  DumpUniqueSlots({2});
  EXPECT_EQ(Dumped(), kHead + Header(13, 15) + Lines(11, 16) + "\r\n\r\n");
}

TEST_F(DumpModesTest, ASingleLevelTakesTheWholeFileInEveryMode) {
  AddLevel(8, 10);
  settings_.dumpMode = DumpMode::kUnique;
  DumpUniqueSlots({0});
  settings_.dumpMode = DumpMode::kUniquePreceded;
  DumpUniqueSlots({0});
  settings_.dumpMode = DumpMode::kAll;
  DumpEveryLevel();
  std::string whole = Header(8, 10) + Lines(1, 16);
  // All three dumps share one file: the two unique dumps end in a pair of line ends, and the kAll
  // dump ends in none.
  EXPECT_EQ(Dumped(), kHead + whole + "\r\n\r\n" + whole + "\r\n\r\n" + whole);
}

TEST_F(DumpModesTest, ASlotWithoutALevelLimitsTheRangeToTheLevel) {
  AddLevel(3, 5);
  collection_.levels.Add(new c_SokobaseLevel);
  AddLevel(13, 15);
  settings_.dumpMode = DumpMode::kUnique;
  DumpUniqueSlots({0});
  settings_.dumpMode = DumpMode::kUniquePreceded;
  DumpUniqueSlots({2});
  EXPECT_EQ(Dumped(), kHead + Header(3, 5) + Lines(3, 5) + "\r\n\r\n" + Header(13, 15) +
                          Lines(13, 16) + "\r\n\r\n");
}

TEST_F(DumpModesTest, EveryLevelWithTheLinesAfterIt) {
  AddThreeLevels();
  settings_.dumpMode = DumpMode::kAll;
  DumpEveryLevel();
  // kAll writes no line ends after the copied text, so each header directly follows the previous
  // level's lines.
  EXPECT_EQ(Dumped(), kHead + Header(3, 5) + Lines(3, 7) + Header(8, 10) + Lines(8, 12) +
                          Header(13, 15) + Lines(13, 16));
}

TEST_F(DumpModesTest, EveryLevelFiltersOnTheBoxesOfTheGridAsRead) {
  c_SokobanLevel* three = AddLevel(3, 5);
  // The default grid is released first, because SetGrid allocates a new one and overwrites the
  // pointer.
  free(three->grid);
  three->grid = nullptr;
  SetGrid(three, {"#######", "#@$*$.#", "#.  . #", "#######"});  // 3 boxes, 2 off target
  c_SokobanLevel* one = AddLevel(8, 10);
  one->manPos = -1;  // validity is not known yet: not a criterion
  AddLevel(13, 15);

  settings_.dumpMode = DumpMode::kAll;
  // Only the first level has 3 boxes; the other two keep AddLevel's grid with one box.
  settings_.boxRange = {3, 3};
  DumpEveryLevel();
  std::string threeBoxes = Header(3, 5) + Lines(3, 7);
  EXPECT_EQ(Dumped(), kHead + threeBoxes);

  StartAnotherDump();
  settings_.boxRange = {-1, -1};
  // With boxes open, freeRange {1, 1} drops the first level, which has 2 free boxes, and keeps the
  // two with one free box, including the one with manPos -1.
  settings_.freeRange = {1, 1};
  DumpEveryLevel();
  EXPECT_EQ(Dumped(), kHead + Header(8, 10) + Lines(8, 12) + Header(13, 15) + Lines(13, 16));
}

TEST_F(DumpModesTest, UniqueDumpAppliesTheFilter) {
  AddThreeLevels();
  collection_.LevelAt(0)->title.Assign("Ann's room");
  collection_.LevelAt(1)->title.Assign("Joanna");
  settings_.titleFilter.Assign("ann");
  settings_.dumpMode = DumpMode::kUnique;
  DumpUniqueSlots({0, 1, 2});
  // "Ann's room" matches because the apostrophe ends the word, and "Joanna" does not. Slot 2 has
  // no title, and an empty text fails any non-empty filter.
  EXPECT_EQ(Dumped(), kHead + Header(3, 5) + Lines(3, 7) + "\r\n\r\n");
}

TEST_F(DumpModesTest, MatchDumpCopiesTheEarlierLevelAsItsFileGaveIt) {
  std::string otherPath = folder_.File("other.txt");
  AddThreeLevels();
  settings_.dumpMode = DumpMode::kMatched;
  DumpSelection dumps(settings_, dump_.get());

  EntryFile other;
  other.fullPath.Assign(otherPath.c_str());
  // The slot texts use "\n", and the expectation shows them copied with "\r\n".
  other.texts = std::make_shared<const LevelTexts>(LevelTexts{"a\nb\n", "c\n", "d\ne\n"});
  LevelKey later, earlier, sameFile;
  later.file = &other;
  later.levelNumber = 3;
  later.firstLine = 4;
  later.lastLine = 5;
  earlier.file = &other;
  earlier.levelNumber = 1;
  earlier.firstLine = 1;
  earlier.lastLine = 2;
  // Examined level in slot 2 (number 3) matches two levels of other.txt,
  // the later one first: each takes its own text.
  dumps.DumpNonUnique(Offered(2), later);
  dumps.DumpNonUnique(Offered(2), earlier);
  // sameFile has no file, so its full path is empty and nothing is written for it; match dumps add
  // no line ends after their text.
  dumps.DumpNonUnique(Offered(2), sameFile);  // no file of its own
  EXPECT_EQ(Dumped(), kHead + otherPath + " 3 (4 -5)\r\n\r\nd\r\ne\r\n" + otherPath +
                          " 3 (1 -2)\r\n\r\na\r\nb\r\n");
}

TEST_F(DumpModesTest, AHeaderWithAVeryLongPathIsWrittenWhole) {
  AddThreeLevels();
  // The path is over 5000 bytes; Format measures the text first and sizes its buffer to fit, so
  // the header is not cut.
  std::string longPath = "/" + std::string(5000, 'p') + "/levels.txt";
  file_.fullPath.Assign(longPath.c_str());
  settings_.dumpMode = DumpMode::kUnique;
  DumpUniqueSlots({1});
  EXPECT_EQ(Dumped(), kHead + longPath + " (8 -10)\r\n\r\n" + Lines(8, 12) + "\r\n\r\n");
}

}  // namespace
