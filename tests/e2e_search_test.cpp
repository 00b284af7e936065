// End to end: the duplicate search as a user sees it. Each expectation was
// worked out by hand from the report formats: markers, numbering,
// continuation lines, positional options, compare modes, the group report,
// pictures and the totals with their invalid-level statistics.
#include <cstdio>
#include <ostream>
#include <string>

#include "tests/e2e_fixture.h"

namespace e2e {
namespace {

// Standard error of every run whose collection pass reads the Collections folder; runs with -c!
// skip that pass and print only their own "Processing" lines.
const std::string kCollectionStderr =
    "Processing Collections\nProcessing " + Listed("Collections") + "\n-------\n";

// Groups the search tests under one name; it adds nothing to E2eTest.
class SearchTest : public E2eTest {};

// base.txt: kRoom at lines 1-5, kSplit at 7-11. a.txt: kRoom turned (1-5),
// kRoom with the man in a corner (7-11), kSplit with the man in the other
// part (13-17).
class MarkerTest : public SearchTest {
 protected:
  void SetUp() override {
    Write("Collections/base.txt", std::string(kRoom) + "\n" + kSplit);
    Write("a.txt", std::string(kRoomTurned) + "\n" + kRoomManCorner + "\n" + kSplitOther);
  }
  // Shared by both marker tests. a.txt's level 1 equals base level 1 (==), and level 2 is like it
  // (~=). Even without -*, level 2 also gets a continuation line for a.txt's own earlier level 1,
  // which ends in *** instead of "from base.txt".
  const std::string head_ =
      "Reading " + W("Collections/base.txt") + " (2 levels)\n"
      "\nTotal number of levels: 2\n"
      "Reading a.txt (3 levels)\n"
      "dup(1)         1 (    1 -    5) ==     1 (    1 -    5) from base.txt\n"
      "dup(2)         2 (    7 -   11) ~=     1 (    1 -    5) from base.txt\n"
      "                          ~=     1 (    1 -    5) ***\n";
};

// Without -m, level 3 (man in the other part) matches nothing. So the counts are 1 unique and 2
// duplicates out of 3 levels.
TEST_F(MarkerTest, SameManSameAreaAndOtherAreaPassedOver) {
  Expect(Run({"a.txt"}),
         head_ +
             "  ***    3 (   13 -   17) is unique\n"
             "\nTotal number of levels in a.txt: 3\n"
             "Total number of unique levels: 1\n"
             "Total number of duplicate levels: 2\n",
         std::string(kCollectionStderr) + "Processing a.txt\n");
}

TEST_F(MarkerTest, ManInAnotherAreaReportedWithM) {
  Expect(Run({"-m", "a.txt"}),
         head_ +
             "dup(3)         3 (   13 -   17) ##     2 (    7 -   11) from base.txt\n"
             "\nTotal number of levels in a.txt: 3\n"
             "Total number of unique levels: 0\n"
             "Total number of duplicate levels: 3\n",
         std::string(kCollectionStderr) + "Processing a.txt\n");
}

// -m: a level whose man cleaning moved out of a dead-end pocket is handed
// on twice, the second time with its man ignored. Once its first entry has
// matched, the man-less second one says nothing more.
struct ManlessCase {
  // Test parameter name, printed by PrintTo and used as the instantiation suffix.
  const char* name;
  const char* collection;
  // Level text written to a.txt; it differs from the collection level only in where the man
  // stands.
  const char* named;
  // Marker expected on the single dup line: "~=" for the same area, "##" for another.
  const char* marker;
};

// The case's name where a failing test names its parameter.
void PrintTo(const ManlessCase& c, std::ostream* os) { *os << c.name; }

// Parameterized over ManlessCase, so both pocket layouts run one body.
class ManlessRepetitionTest : public SearchTest,
                              public ::testing::WithParamInterface<ManlessCase> {};

// Both cases expect exactly one dup line and no continuation line. That shows the man-less second
// entry adds nothing once the first entry has matched.
TEST_P(ManlessRepetitionTest, StaysSilentAfterTheFirstEntryMatched) {
  const ManlessCase& c = GetParam();
  Write("Collections/base.txt", c.collection);
  Write("a.txt", c.named);
  Expect(Run({"-m", "a.txt"}),
         "Reading " + W("Collections/base.txt") + " (1 levels)\n" +
             "\nTotal number of levels: 1\n"
             "Reading a.txt (1 levels)\n"
             "dup(1)         1 (    1 -    5) " + c.marker +
             "     1 (    1 -    5) from base.txt\n"
             "\nTotal number of levels in a.txt: 1\n"
             "Total number of unique levels: 0\n"
             "Total number of duplicate levels: 1\n",
         std::string(kCollectionStderr) + "Processing a.txt\n");
}

// Names each instantiated test after its case's name field, e.g.
// Markers/ManlessRepetitionTest.StaysSilentAfterTheFirstEntryMatched/SameArea.
INSTANTIATE_TEST_SUITE_P(
    Markers, ManlessRepetitionTest,
    ::testing::Values(
        // The man left the pocket for a cell of the collection man's area.
        ManlessCase{"SameArea",
                    "######\n#    #\n#@$.##\n#   #\n#####\n",
                    "######\n#   @#\n# $.##\n#   #\n#####\n", "~="},
        // The man left the pocket, but a wall of boxes parts him from the
        // collection man.
        ManlessCase{"OtherArea",
                    "#######\n#.$  ##\n#@$.  #\n#.$  ##\n#######\n",
                    "#######\n#.$  ##\n# $. @#\n#.$  ##\n#######\n", "##"}),
    [](const ::testing::TestParamInfo<ManlessCase>& info) { return info.param.name; });

// base.txt holds kRoom twice; the named file's level matches both.
class AllMatchesTest : public SearchTest {
 protected:
  void SetUp() override {
    Write("Collections/base.txt", std::string(kRoom) + "\n" + kRoom);
    Write("a.txt", kRoomTurned);
  }
  // Builds a.txt's report section; all adds the continuation line for base level 2. The totals are
  // the same either way: extra matches do not add duplicates.
  static std::string Report(bool all) {
    std::string text =
        "Reading a.txt (1 levels)\n"
        "dup(1)         1 (    1 -    5) ==     1 (    1 -    5) from base.txt\n";
    // The continuation line is indented to sit under the marker column of the dup line above it.
    if (all) text += "                          ==     2 (    7 -   11) from base.txt\n";
    return text +
           "\nTotal number of levels in a.txt: 1\n"
           "Total number of unique levels: 0\n"
           "Total number of duplicate levels: 1\n";
  }
  // The collection's part of the report; it is printed once per run, before any named file.
  const std::string collection_ =
      "Reading " + W("Collections/base.txt") + " (2 levels)\n\nTotal number of levels: 2\n";
};

// Without -*, only base level 1 is named, though level 2 matches too.
TEST_F(AllMatchesTest, FirstMatchOnlyByDefault) {
  Expect(Run({"a.txt"}), collection_ + Report(false),
         std::string(kCollectionStderr) + "Processing a.txt\n");
}

// -* applies to the first a.txt and -1 turns it off for the second. The collection is read once,
// but each named argument gets its own "Processing" line.
TEST_F(AllMatchesTest, StarAndOneActFromTheirPosition) {
  Expect(Run({"-*", "a.txt", "-1", "a.txt"}), collection_ + Report(true) + Report(false),
         std::string(kCollectionStderr) + "Processing a.txt\nProcessing a.txt\n");
}

// -* given after the first a.txt still lists all matches for it, unlike -1 above, which acts only
// from its position.
TEST_F(AllMatchesTest, StarAnywhereHoldsFromTheFirstArgument) {
  Expect(Run({"a.txt", "-*", "a.txt"}), collection_ + Report(true) + Report(true),
         std::string(kCollectionStderr) + "Processing a.txt\nProcessing a.txt\n");
}

class PositionalReportTest : public SearchTest {
 protected:
  // a.txt holds the turned room at 1-5 and kHall at 7-12; kHall takes six lines.
  void SetUp() override {
    Write("Collections/base.txt", kRoom);
    Write("a.txt", std::string(kRoomTurned) + "\n" + kHall);
  }
  // Pieces of the expected output, combined in different orders by the tests below.
  const std::string collection_ =
      "Reading " + W("Collections/base.txt") + " (1 levels)\n\nTotal number of levels: 1\n";
  const std::string reading_ = "Reading a.txt (2 levels)\n";
  const std::string dup_ =
      "dup(1)         1 (    1 -    5) ==     1 (    1 -    5) from base.txt\n";
  const std::string unique_ = "  ***    2 (    7 -   12) is unique\n";
  const std::string totals_ = "\nTotal number of levels in a.txt: 2\n";
  // The unique/duplicate counts that follow the level total when a duplicate was found.
  const std::string withDup_ =
      totals_ + "Total number of unique levels: 1\nTotal number of duplicate levels: 1\n";
};

// The first a.txt shows its unique line; after -0 the second hides it. The counts still say 1
// unique and 1 duplicate.
TEST_F(PositionalReportTest, ZeroHidesUniqueLinesFromItsPosition) {
  Expect(Run({"a.txt", "-0", "a.txt"}),
         collection_ + reading_ + dup_ + unique_ + withDup_ + reading_ + dup_ + withDup_,
         std::string(kCollectionStderr) + "Processing a.txt\nProcessing a.txt\n");
}

// -= anywhere turns duplicate lines off for the whole run (they are not
// counted either); unique lines come back at its position after a -0.
TEST_F(PositionalReportTest, EqualsHidesDuplicatesEverywhere) {
  // With -= anywhere, no dup lines and no count lines appear. Expected, in order: the first a.txt
  // shows its unique line, the second (after -0) shows neither line, and the third (after -=)
  // shows the unique line again.
  Expect(Run({"a.txt", "-0", "a.txt", "-=", "a.txt"}),
         collection_ + reading_ + unique_ + totals_ + reading_ + totals_ + reading_ + unique_ +
             totals_,
         std::string(kCollectionStderr) +
             "Processing a.txt\nProcessing a.txt\nProcessing a.txt\n");
}

// set.txt: A (kRoom, 1-5), B (kHall, 7-12), A' (kRoom turned, 14-18),
// C (kSplit, 20-24).
class CollectionCheckTest : public SearchTest {
 protected:
  // Lines: A at 1-5, blank 6, B (six lines) at 7-12, blank 13, A' at 14-18, blank 19, C at 20-24.
  void SetUp() override {
    Write("Collections/set.txt", std::string(kRoom) + "\n" + kHall + "\n" + kRoomTurned +
                                     "\n" + kSplit);
  }
};

// -c compares the collection with itself. A' is a duplicate of A, and the totals carry no file
// name because no named file was given.
TEST_F(CollectionCheckTest, LowerCaseCComparesTheCollection) {
  Expect(Run({"-c"}),
         "Reading " + W("Collections/set.txt") + " (4 levels)\n"
         "  ***    1 (    1 -    5) is unique\n"
         "  ***    2 (    7 -   12) is unique\n"
         "dup(1)         3 (   14 -   18) ==     1 (    1 -    5) from set.txt\n"
         "  ***    4 (   20 -   24) is unique\n"
         "\nTotal number of levels: 4\n"
         "Total number of unique levels: 3\n"
         "Total number of duplicate levels: 1\n",
         kCollectionStderr);
}

// -C prints one block per group: the head marked *****, then each member with its marker. Unique
// levels follow with "is unique", and an extra line counts the groups.
TEST_F(CollectionCheckTest, GroupReport) {
  Expect(Run({"-C"}),
         "Reading " + W("Collections/set.txt") + " (4 levels)\n"
         "\n"
         "  *****    1 (    1 -    5) from set.txt\n"
         "     ==    3 (   14 -   18) from set.txt\n"
         "\n"
         "  *****    2 (    7 -   12) from set.txt is unique\n"
         "  *****    4 (   20 -   24) from set.txt is unique\n"
         "\nTotal number of levels: 4\n"
         "Total number of unique levels: 3\n"
         "Total number of duplicate levels: 1\n"
         "Total number of duplicate groups: 1\n",
         kCollectionStderr);
}

// -0 drops the unique lines, yet the count still says 3 unique: heads and ungrouped levels both
// count.
TEST_F(CollectionCheckTest, GroupReportWithoutUniqueLines) {
  Expect(Run({"-C", "-0"}),
         "Reading " + W("Collections/set.txt") + " (4 levels)\n"
         "\n"
         "  *****    1 (    1 -    5) from set.txt\n"
         "     ==    3 (   14 -   18) from set.txt\n"
         "\nTotal number of levels: 4\n"
         "Total number of unique levels: 3\n"
         "Total number of duplicate levels: 1\n"
         "Total number of duplicate groups: 1\n",
         kCollectionStderr);
}

// -= drops the groups and every count but the level total; the unique lines stay.
TEST_F(CollectionCheckTest, GroupReportOfUniqueLevelsOnly) {
  Expect(Run({"-C", "-="}),
         "Reading " + W("Collections/set.txt") + " (4 levels)\n"
         "  *****    2 (    7 -   12) from set.txt is unique\n"
         "  *****    4 (   20 -   24) from set.txt is unique\n"
         "\nTotal number of levels: 4\n",
         kCollectionStderr);
}

// Every member of a group is shown with the marker of its own match.
TEST_F(SearchTest, GroupMembersShowTheirOwnMarker) {
  // Level lines: kSplit 1-5, kSplitOther 7-11, kRoom 13-17, kRoomTurned 19-23, kRoomManCorner
  // 25-29. -m is needed for kSplitOther to join the first group.
  Write("Collections/a.txt", std::string(kSplit) + "\n" + kSplitOther + "\n" + kRoom + "\n" +
                                 kRoomTurned + "\n" + kRoomManCorner);
  // Two heads and three members: 5 levels = 2 unique (the heads) + 3 duplicates, in 2 groups. Each
  // member shows its own match with the head: ##, then ==, then ~=.
  Expect(Run({"-C", "-m"}),
         "Reading " + W("Collections/a.txt") + " (5 levels)\n" +
             "\n"
             "  *****    1 (    1 -    5) from a.txt\n"
         "     ##    2 (    7 -   11) from a.txt\n"
         "\n"
         "  *****    3 (   13 -   17) from a.txt\n"
         "     ==    4 (   19 -   23) from a.txt\n"
         "     ~=    5 (   25 -   29) from a.txt\n"
         "\nTotal number of levels: 5\n"
         "Total number of unique levels: 2\n"
         "Total number of duplicate levels: 3\n"
         "Total number of duplicate groups: 2\n",
         kCollectionStderr);
}

// -f adds "(free N)" after heads and unique levels only; group members get none.
TEST_F(CollectionCheckTest, FreeBoxesShownWithF) {
  Expect(Run({"-C", "-f"}),
         "Reading " + W("Collections/set.txt") + " (4 levels)\n"
         "\n"
         "  *****    1 (    1 -    5) (free 1) from set.txt\n"
         "     ==    3 (   14 -   18) from set.txt\n"
         "\n"
         "  *****    2 (    7 -   12) (free 1) from set.txt is unique\n"
         "  *****    4 (   20 -   24) (free 3) from set.txt is unique\n"
         "\nTotal number of levels: 4\n"
         "Total number of unique levels: 3\n"
         "Total number of duplicate levels: 1\n"
         "Total number of duplicate groups: 1\n",
         kCollectionStderr);
}

// What each compare mode makes equal: the collection holds one level, the
// named file one level that differs from it in one way.
struct ModeCase {
  // Test parameter name, printed by PrintTo and used as the instantiation suffix.
  const char* name;
  // Level text written alone to Collections/base.txt.
  const char* collection;
  // Level text written alone to a.txt; it differs from the collection level in one way.
  const char* named;
  // Options placed before a.txt on the command line.
  std::vector<std::string> options;
  // A null marker means the named level is unique.
  const char* marker;  // null: the named level is unique
  int lastLine;        // of both levels, which start at line 1
};

// The case's name where a failing test names its parameter.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// Parameterized over ModeCase, so one body checks every compare mode.
class CompareModeTest : public SearchTest, public ::testing::WithParamInterface<ModeCase> {};

// Builds the expected report from the case, so each mode needs only its marker and last line.
TEST_P(CompareModeTest, Marker) {
  const ModeCase& c = GetParam();
  Write("Collections/base.txt", c.collection);
  Write("a.txt", c.named);
  std::vector<std::string> args = c.options;
  args.push_back("a.txt");
  // The collection part plus the "Reading" line are the same for every case.
  std::string out =
      "Reading " + W("Collections/base.txt") + " (1 levels)\n\nTotal number of levels: 1\n"
      "Reading a.txt (1 levels)\n";
  // A matched case shows one dup line with the same span on both sides, then counts of 0 unique
  // and 1 duplicate.
  if (c.marker) {
    char lines[32];
    // %5d right-aligns the last line in five columns: lastLine 6 gives "(    1 -    6)", as the
    // report pads its numbers.
    snprintf(lines, sizeof lines, "(    1 -%5d)", c.lastLine);
    out += std::string("dup(1)         1 ") + lines + " " + c.marker + "     1 " + lines +
           " from base.txt\n"
           "\nTotal number of levels in a.txt: 1\n"
           "Total number of unique levels: 0\n"
           "Total number of duplicate levels: 1\n";
  } else {
    // A unique case shows only the level total: with no duplicate found, the count lines are left
    // out.
    char unique[64];
    snprintf(unique, sizeof unique, "  ***    1 (    1 -%5d) is unique\n", c.lastLine);
    out += std::string(unique) + "\nTotal number of levels in a.txt: 1\n";
  }
  Expect(Run(args), out, std::string(kCollectionStderr) + "Processing a.txt\n");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CompareModeTest,
    ::testing::Values(
        ModeCase{"BoxMovedDiffers", kRoom, kRoomBoxMoved, {}, nullptr, 5},
        ModeCase{"BoxesRemoved", kRoom, kRoomBoxMoved, {"-b"}, "~~", 5},
        ModeCase{"BoxesAndTargetsRemoved", kRoom, kRoomBoxMoved, {"-t"}, "~~", 5},
        ModeCase{"EmptySpacesIgnoreTheMan", kRoom, kRoomManCorner, {"-E"}, "~~", 5},
        ModeCase{"TargetsOnlyShowTheirCount", kRoom, kRoomBoxMoved, {"-T"}, "~1~", 5},
        ModeCase{"TargetsBelowThresholdPassedOver", kRoom, kRoomBoxMoved, {"-T2"}, nullptr,
                 5},
        ModeCase{"TargetsBelowThresholdWithM", kRoom, kRoomBoxMoved, {"-T2", "-m"}, "~~", 5},
        ModeCase{"PillarDiffers", kHall, kHallPillar, {}, nullptr, 6},
        ModeCase{"InternalWallsRemoved", kHall, kHallPillar, {"-i"}, "~~", 6}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// bad.txt's four levels are at 1-3, 5-9, 11-15 and 17-20.
TEST_F(SearchTest, InvalidLevelsAreReportedAndCounted) {
  // no man (1-3), open (5-9), open again (11-15), one box for two targets
  // (17-20)
  Write("bad.txt", std::string(kNoMan) + "\n" + kOpen + "\n" + kOpen + "\n" + kTwoTargets);
  // The man-less level is reported and left out of the comparison, so the file counts 3 levels.
  // The open levels and the box/target level are still compared: level 3 duplicates level 2 of the
  // same file (***). "all invalid levels" is 4, and 2 remain unique.
  Expect(Run({"-c!", "bad.txt"}),
         "Reading bad.txt (4 levels)\n"
         "!!! Invalid level 1 (no person) lines 1 - 3\n"
         "!!! Invalid level 2 (not closed) lines 5 - 9\n"
         "  ***    2 (    5 -    9) is unique\n"
         "!!! Invalid level 3 (not closed) lines 11 - 15\n"
         "dup(1)         3 (   11 -   15) ==     2 (    5 -    9) ***\n"
         "!!! Invalid level 4 (balls 1 != targets 2) lines 17 - 20\n"
         "  ***    4 (   17 -   20) is unique\n"
         "\nTotal number of levels in bad.txt: 3\n"
         "      levels without man:      1\n"
         "      levels box != target:    1\n"
         "      not closed levels:       2\n"
         "      all invalid levels:      4\n"
         "Total number of unique levels: 2\n"
         "Total number of duplicate levels: 1\n",
         "Processing bad.txt\n");
}

// With only one kind of invalid level, the "all invalid levels" line is left out; the man-less
// level makes the level total 0.
TEST_F(SearchTest, OneKindOfInvalidLevelHasNoAllLine) {
  Write("bad.txt", kNoMan);
  Expect(Run({"-c!", "bad.txt"}),
         "Reading bad.txt (1 levels)\n"
         "!!! Invalid level 1 (no person) lines 1 - 3\n"
         "\nTotal number of levels in bad.txt: 0\n"
         "      levels without man:      1\n",
         "Processing bad.txt\n");
}

// The invalid-level counters start again for every named argument: the
// same file named twice reports the same statistics twice.
struct InvalidKindCase {
  // Test parameter name, printed by PrintTo and used as the instantiation suffix.
  const char* name;
  // Level text written alone to bad.txt.
  const char* level;
  // Expected report lines for the level: the invalid-level line, plus its unique line if the level
  // is still compared.
  const char* message;
  // The single statistics line expected under the level total.
  const char* statistics;
};

// The case's name where a failing test names its parameter.
void PrintTo(const InvalidKindCase& c, std::ostream* os) { *os << c.name; }

class InvalidCountTest : public SearchTest,
                         public ::testing::WithParamInterface<InvalidKindCase> {};

// bad.txt is named twice, and the whole report must repeat exactly, counters included.
TEST_P(InvalidCountTest, StartsAgainForEveryArgument) {
  const InvalidKindCase& c = GetParam();
  Write("bad.txt", c.level);
  const std::string once = "Reading bad.txt (1 levels)\n" + std::string(c.message);
  // This compares pointers; it works because the NoMan case stores kNoMan itself. Only the
  // man-less level drops out of the level total.
  const std::string total = c.level == kNoMan ? "0" : "1";
  const std::string report =
      once + "\nTotal number of levels in bad.txt: " + total + "\n" + c.statistics;
  Expect(Run({"-c!", "bad.txt", "bad.txt"}), report + report,
         "Processing bad.txt\nProcessing bad.txt\n");
}

// Names each instantiated test after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Kinds, InvalidCountTest,
    ::testing::Values(
        InvalidKindCase{"NoMan", kNoMan, "!!! Invalid level 1 (no person) lines 1 - 3\n",
                        "      levels without man:      1\n"},
        InvalidKindCase{"BoxesAgainstTargets", kTwoTargets,
                        "!!! Invalid level 1 (balls 1 != targets 2) lines 1 - 4\n"
                        "  ***    1 (    1 -    4) is unique\n",
                        "      levels box != target:    1\n"},
        InvalidKindCase{"NotClosed", kOpen,
                        "!!! Invalid level 1 (not closed) lines 1 - 5\n"
                        "  ***    1 (    1 -    5) is unique\n",
                        "      not closed levels:       1\n"}),
    [](const ::testing::TestParamInfo<InvalidKindCase>& info) { return info.param.name; });

// Under -E and -T only a missing man makes a level invalid; the open and box/target levels are
// compared as valid, for a total of 2.
TEST_F(SearchTest, EmptyAndTargetsOnlyModesCheckOnlyTheMan) {
  Write("bad.txt", std::string(kNoMan) + "\n" + kOpen + "\n" + kTwoTargets);
  for (const char* mode : {"-E", "-T"}) {
    SCOPED_TRACE(mode);
    Expect(Run({"-c!", mode, "bad.txt"}),
           "Reading bad.txt (3 levels)\n"
           "!!! Invalid level 1 (no person) lines 1 - 3\n"
           "  ***    2 (    5 -    9) is unique\n"
           "  ***    3 (   11 -   14) is unique\n"
           "\nTotal number of levels in bad.txt: 2\n"
           "      levels without man:      1\n",
           "Processing bad.txt\n");
  }
}

// -b skips the box/target check, so level 2 is valid, but the not-closed check still holds.
TEST_F(SearchTest, BoxesRemovedSkipsTheBoxTargetCheckOnly) {
  Write("bad.txt", std::string(kOpen) + "\n" + kTwoTargets);
  Expect(Run({"-c!", "-b", "bad.txt"}),
         "Reading bad.txt (2 levels)\n"
         "!!! Invalid level 1 (not closed) lines 1 - 5\n"
         "  ***    1 (    1 -    5) is unique\n"
         "  ***    2 (    7 -   10) is unique\n"
         "\nTotal number of levels in bad.txt: 2\n"
         "      not closed levels:       1\n",
         "Processing bad.txt\n");
}

// A level with a dead-end nook and floor outside its walls.
const char kNook[] =
    "######\n"
    "#    #\n"
    "#@$.##\n"
    "#   #\n"
    "#####\n";

// Upper-case -D and -N print the cleaned and normalized pictures with added walls shown as X; both
// pictures are identical here.
TEST_F(SearchTest, PicturesMarkAddedWallsWithUpperCaseOptions) {
  Write("nook.txt", kNook);
  const std::string marked = "######\n#   X#\n#@$.##\n#   #X\n#####X\n";
  Expect(Run({"-c!", "-D", "-N", "nook.txt"}),
         "Reading nook.txt (1 levels)\n"
         "Cleaned level 1 (1 - 5), number of boxes changed to walls = 0, extra walls 1\n" +
             marked + "Normalized level 1 (1 - 5)\n" + marked +
             "  ***    1 (    1 -    5) is unique\n"
             "\nTotal number of levels in nook.txt: 1\n",
         "Processing nook.txt\n");
}

// Lower-case -d and -n show added walls as plain #. Each option acts only on the arguments after
// it: the first nook.txt gets no picture, the second the cleaned one, the third both. Every copy
// still duplicates the collection's nook.
TEST_F(SearchTest, PicturesActOnlyOnTheArgumentsAfterThem) {
  Write("Collections/nook.txt", kNook);
  Write("nook.txt", kNook);
  const std::string plain = "######\n#   ##\n#@$.##\n#   ##\n######\n";
  const std::string dup =
      "dup(1)         1 (    1 -    5) ==     1 (    1 -    5) from nook.txt\n"
      "\nTotal number of levels in nook.txt: 1\n"
      "Total number of unique levels: 0\n"
      "Total number of duplicate levels: 1\n";
  Expect(Run({"nook.txt", "-d", "nook.txt", "-n", "nook.txt"}),
         "Reading " + W("Collections/nook.txt") + " (1 levels)\n"
         "\nTotal number of levels: 1\n"
         "Reading nook.txt (1 levels)\n" +
             dup +
             "Reading nook.txt (1 levels)\n"
             "Cleaned level 1 (1 - 5), number of boxes changed to walls = 0, extra walls 1\n" +
             plain + dup +
             "Reading nook.txt (1 levels)\n"
             "Cleaned level 1 (1 - 5), number of boxes changed to walls = 0, extra walls 1\n" +
             plain + "Normalized level 1 (1 - 5)\n" + plain + dup,
         std::string(kCollectionStderr) +
             "Processing nook.txt\nProcessing nook.txt\nProcessing nook.txt\n");
}

// With no Collections folder, standard error names it and prints only the separator. With a folder
// whose only file holds no levels, the file is read (0 levels) and the same hint follows.
TEST_F(SearchTest, NoCollectionGivesTheNoLevelsHint) {
  const std::string out =
      "\nTotal number of levels: 0\n"
      "\n\nNo levels found!\nPlease put some levels in Collections directory!\n";
  Expect(Run({"-c"}), out, "No file (or directory) <Collections>!\n-------\n");
  Write("Collections/readme.txt", "no levels here\n");
  Expect(Run({"-c"}), "Reading " + W("Collections/readme.txt") + " (0 levels)\n" + out,
         kCollectionStderr);
}

// With libraries, the hint names the folders given, not the collection
// folder that was never looked at.
TEST_F(SearchTest, NoLevelsHintNamesTheLibrariesGiven) {
  // Here the hint names the library that was given, not Collections.
  Expect(Run({"-c", "--library=Nope"}),
         "\nTotal number of levels: 0\n"
         "\n\nNo levels found!\nPlease put some levels in the library folder Nope!\n",
         "No file (or directory) <Nope>!\n-------\n");
  Write("Empty/readme.txt", "no levels here\n");
  // With no named file, the collection pass still runs. Both libraries are named in the hint,
  // comma-separated, including the one that does not exist.
  Expect(Run({"--library=Nope", "--library=Empty"}),
         "Reading " + W("Empty/readme.txt") + " (0 levels)\n" +
             "\nTotal number of levels: 0\n"
             "\n\nNo levels found!\nPlease put some levels in the library folders Nope, "
             "Empty!\n",
         "No file (or directory) <Nope>!\nProcessing Empty\nProcessing " + Listed("Empty") +
             "\n-------\n");
}

// -c! skips the collection pass, so there is no collection "Reading" line, totals or stderr, and
// the level is unique even though base.txt holds its twin.
TEST_F(SearchTest, SkippedCollectionPassPrintsNoTotals) {
  Write("Collections/base.txt", kRoom);
  Write("a.txt", kRoomTurned);
  Expect(Run({"-c!", "a.txt"}),
         "Reading a.txt (1 levels)\n"
         "  ***    1 (    1 -    5) is unique\n"
         "\nTotal number of levels in a.txt: 1\n",
         "Processing a.txt\n");
}

// The folder given to -c ends in the walk separator. The "Reading" line shows the path from the
// working directory, while the match names the file relative to that folder (Sub/base.txt).
// Standard error lists the folder and each subfolder walked.
TEST_F(SearchTest, CollectionFolderByOption) {
  Write("Library/Sub/base.txt", kRoom);
  Write("a.txt", kRoomTurned);
  Expect(Run({"-cLibrary" + std::string(test_support::kWalkSeparator), "a.txt"}),
         "Reading " + W("Library/Sub/base.txt") + " (1 levels)\n"
         "\nTotal number of levels: 1\n"
         "Reading a.txt (1 levels)\n"
         "dup(1)         1 (    1 -    5) ==     1 (    1 -    5) from " +
             W("Sub/base.txt") + "\n"
         "\nTotal number of levels in a.txt: 1\n"
         "Total number of unique levels: 0\n"
         "Total number of duplicate levels: 1\n",
         "Processing Library\nProcessing " + Listed("Library") + "\nProcessing " +
             Listed("Library/Sub") + "\n-------\n"
         "Processing a.txt\n");
}

}  // namespace
}  // namespace e2e
