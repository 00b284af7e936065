// End to end: the dump file. Which levels each dump mode selects, the lines
// that travel with them, the filters, and the dump file's own format (a
// byte-order mark, CR LF line ends, one empty line for a run of blank
// lines). Every expected byte was worked out by hand.

#include <ostream>
#include <string>

#include "tests/e2e_fixture.h"

namespace e2e {
namespace {

// Three levels: kRoom (lines 3-7, title One), kHall (10-15, title Two,
// author Ann Smith) and kRoom turned (19-23, title Three), a duplicate of
// the first.
const char kSet[] =
    "Title: Set\n"
    "\n"
    "#####\n"
    "#   #\n"
    "#@$.#\n"
    "#   #\n"
    "#####\n"
    "Title: One\n"
    "\n"
    "#######\n"
    "#     #\n"
    "#     #\n"
    "#@$.  #\n"
    "#     #\n"
    "#######\n"
    "Title: Two\n"
    "Author: Ann Smith\n"
    "\n"
    "#####\n"
    "# @ #\n"
    "# $ #\n"
    "# . #\n"
    "#####\n"
    "Title: Three\n";

// Every dump opens with a UTF-8 byte-order mark and then CR LF, which is an empty first line. A
// dump that selects no level is exactly these five bytes, and several tests expect only this.
const char kBom[] = "\xEF\xBB\xBF\r\n";
// kRoom's rows as the dump copies them, each line end turned into CR LF. kSecondRows is kHall and
// kThirdRows is kRoomTurned, both written the same way.
const char kFirstRows[] = "#####\r\n#   #\r\n#@$.#\r\n#   #\r\n#####\r\n";
const char kSecondRows[] =
    "#######\r\n#     #\r\n#     #\r\n#@$.  #\r\n#     #\r\n#######\r\n";
const char kThirdRows[] = "#####\r\n# @ #\r\n# $ #\r\n# . #\r\n#####\r\n";

// The report is the same with or without a dump option. Level 3 is kRoom turned, so it is a
// duplicate of level 1. The ranges are set.txt's own line numbers.
const char kSetReport[] =
    "Reading set.txt (3 levels)\n"
    "  ***    1 (    3 -    7) is unique\n"
    "  ***    2 (   10 -   15) is unique\n"
    "dup(1)         3 (   19 -   23) ==     1 (    3 -    7) ***\n"
    "\nTotal number of levels in set.txt: 3\n"
    "Total number of unique levels: 2\n"
    "Total number of duplicate levels: 1\n";

// Each test starts with set.txt in the scratch folder. The helpers build the expected dump bytes
// from the same pieces.
class DumpTest : public E2eTest {
 protected:
  void SetUp() override { Write("set.txt", kSet); }
  // A level's header holds the absolute path and the range, which is unpadded here ("(3 -7)")
  // unlike the report's. An empty line follows it.
  std::string Header(const std::string& text) { return FullPath(text) + "\r\n\r\n"; }
  std::string FirstLevelU() {
    return Header("set.txt (3 -7)") + kFirstRows + "Title: One\r\n\r\n\r\n\r\n";
  }
  std::string SecondLevelU() {
    return Header("set.txt (10 -15)") + kSecondRows +
           "Title: Two\r\nAuthor: Ann Smith\r\n\r\n\r\n\r\n";
  }
  // Under -L each level brings its following lines but no closing empty lines. The third ends at
  // "Title: Three", the last line of the file.
  std::string AllLevelsL() {
    return Header("set.txt (3 -7)") + kFirstRows + "Title: One\r\n\r\n" +
           Header("set.txt (10 -15)") + kSecondRows + "Title: Two\r\nAuthor: Ann Smith\r\n\r\n" +
           Header("set.txt (19 -23)") + kThirdRows + "Title: Three\r\n";
  }
  // Reads the dump's raw bytes, so the mark and the CR LF ends are compared exactly.
  std::string Dump() { return test_support::ReadFile(File("out.txt")); }
};

TEST_F(DumpTest, UniqueLevelsWithTheLinesThatFollowThem) {
  Expect(Run({"-c!", "-uout.txt", "set.txt"}), kSetReport, "Processing set.txt\n");
  // Level 3, the duplicate, is left out, so only the two unique levels appear.
  EXPECT_EQ(Dump(), kBom + FirstLevelU() + SecondLevelU());
}

TEST_F(DumpTest, UniqueLevelsWithTheLinesBeforeThem) {
  Expect(Run({"-c!", "-Uout.txt", "set.txt"}), kSetReport, "Processing set.txt\n");
  EXPECT_EQ(Dump(), kBom + Header("set.txt (3 -7)") + "Title: Set\r\n\r\n" + kFirstRows +
                        "\r\n\r\n" + Header("set.txt (10 -15)") + "Title: One\r\n\r\n" +
                        kSecondRows + "\r\n\r\n");
}

TEST_F(DumpTest, UniqueLinesHiddenButLevelsStillDumped) {
  // Only the dump is checked. -0 on either side of -u leaves it unchanged.
  Run({"-c!", "-0", "-uout.txt", "-0", "set.txt"});
  EXPECT_EQ(Dump(), kBom + FirstLevelU() + SecondLevelU());
}

TEST_F(DumpTest, AllLevelsBeforeTheyAreChecked) {
  Expect(Run({"-c!", "-Lout.txt", "set.txt"}), kSetReport, "Processing set.txt\n");
  // -L writes all three levels, the duplicate included, in file order.
  EXPECT_EQ(Dump(), kBom + AllLevelsL());
}

// -L dumps before the levels are checked, so the box ranges look at the
// boxes of the level as read.
TEST_F(DumpTest, AllLevelsFilteredByTheirBoxesAsRead) {
  // Every level of set.txt has one box, so -$1 keeps all three and -$2- keeps none.
  Run({"-c!", "-Lout.txt", "-$1", "set.txt"});
  EXPECT_EQ(Dump(), kBom + AllLevelsL());
  // The dump from the first run is removed because the program refuses a non-empty dump file.
  test_support::RemoveFile(File("out.txt"));
  Run({"-c!", "-Lout.txt", "-$2-", "set.txt"});
  EXPECT_EQ(Dump(), kBom);
}

// One filter at a time on -u: which of the two unique levels is dumped.
struct FilterCase {
  const char* name;
  const char* filter;
  // Whether level 1 (kRoom) is expected in the dump; second does the same for level 2 (kHall).
  bool first;
  bool second;
};

// The case's name where a failing test names its parameter.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class DumpFilterTest : public DumpTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(DumpFilterTest, SelectsLevels) {
  const FilterCase& c = GetParam();
  Run({"-c!", "-uout.txt", c.filter, "set.txt"});
  std::string expected = kBom;
  if (c.first) expected += FirstLevelU();
  if (c.second) expected += SecondLevelU();
  EXPECT_EQ(Dump(), expected);
}

// Worked sizes: kRoom is 5 rows by 5 columns and kHall is 6 by 7, so -s6 and -s5-6x7 pick the hall
// and -s-x5 picks the room. Both have one box, so -$2 picks neither. "-aann" matches the word Ann
// whatever its case, while "-aAn", part of a word, matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Filters, DumpFilterTest,
    ::testing::Values(FilterCase{"OneBox", "-$1", true, true},
                      FilterCase{"TwoBoxes", "-$2", false, false},
                      FilterCase{"TwoOrMoreBoxes", "-$2-", false, false},
                      FilterCase{"AnyBoxes", "-$-", true, true},
                      FilterCase{"NoFreeBox", "-f0", false, false},
                      FilterCase{"OneFreeBox", "-f1", true, true},
                      FilterCase{"SixRows", "-s6", false, true},
                      FilterCase{"FiveColumns", "-s-x5", true, false},
                      FilterCase{"FiveToSixRowsSevenColumns", "-s5-6x7", false, true},
                      FilterCase{"AuthorWord", "-aann", false, true},
                      FilterCase{"AuthorPartOfWord", "-aAn", false, false},
                      FilterCase{"TitleWord", "-tone", true, false},
                      FilterCase{"EmptyAuthorFilter", "-a", true, true}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

TEST_F(DumpTest, SingleLevelFileIsDumpedWhole) {
  Write("one.txt", std::string("Title: Alone\n") + kRoom + "\n\n\nComment\n");
  Run({"-c!", "-uout.txt", "one.txt"});
  EXPECT_EQ(Dump(), kBom + Header("one.txt (2 -6)") + "Title: Alone\r\n" + kFirstRows +
                        "\r\nComment\r\n\r\n\r\n");
}

TEST_F(DumpTest, InvalidLevelsOnlyWithI) {
  Write("open.txt", kOpen);
  // kOpen's short second row is copied as it stands.
  const std::string level = Header("open.txt (1 -5)") + "#####\r\n#\r\n#@$.#\r\n#   #\r\n#####\r\n";
  Run({"-c!", "-uout.txt", "open.txt"});
  // Without -I the invalid level is not dumped.
  EXPECT_EQ(Dump(), kBom);
  test_support::RemoveFile(File("out.txt"));
  Run({"-c!", "-I", "-uout.txt", "open.txt"});
  EXPECT_EQ(Dump(), kBom + level + "\r\n\r\n");
}

TEST_F(DumpTest, NonUniqueDumpsTheEarlierLevelFromItsOwnFile) {
  Write("Collections/base.txt", std::string("; base\n") + kRoom + "Title: Base\n");
  Write("a.txt", std::string(kHall) + "\n" + kRoomTurned);
  Expect(Run({"-lout.txt", "a.txt"}),
         "Reading " + W("Collections/base.txt") + " (1 levels)\n"
         "\nTotal number of levels: 1\n"
         "Reading a.txt (2 levels)\n"
         "  ***    1 (    1 -    6) is unique\n"
         "dup(1)         2 (    8 -   12) ==     1 (    2 -    6) from base.txt\n"
         "\nTotal number of levels in a.txt: 2\n"
         "Total number of unique levels: 1\n"
         "Total number of duplicate levels: 1\n",
         "Processing Collections\nProcessing " + Listed("Collections") +
             "\n-------\nProcessing a.txt\n");
  // -l writes the collection's matching level under base.txt's header. Only its rows are copied,
  // with no title and no closing lines.
  EXPECT_EQ(Dump(), kBom + Header(W("Collections/base.txt") + " 2 (2 -6)") + kFirstRows);
}

// The dump filter holds for -l as for the other modes: a level with one box
// that matches the collection is not dumped under -$2.
TEST_F(DumpTest, NonUniqueDumpIsFiltered) {
  Write("Collections/base.txt", kRoom);
  // kRoomTurned matches the collection's kRoom but has one box, so -$2 leaves it out.
  Write("a.txt", kRoomTurned);
  Run({"-lout.txt", "-$2", "a.txt"});
  EXPECT_EQ(Dump(), kBom);
}

TEST_F(DumpTest, ExistingEmptyFileIsUsed) {
  // An existing file is accepted when it is empty.
  Write("out.txt", "");
  Run({"-c!", "-uout.txt", "set.txt"});
  EXPECT_EQ(Dump(), kBom + FirstLevelU() + SecondLevelU());
}

TEST_F(DumpTest, NonEmptyFileIsRefusedBeforeAnythingIsRead) {
  Write("out.txt", "keep me");
  // The run ends with exit code 1 and no report, and the file keeps its text.
  Expect(Run({"-uout.txt", "set.txt"}), "", "File <out.txt> is not empty!\n", 1);
  EXPECT_EQ(Dump(), "keep me");
}

TEST_F(DumpTest, GroupReportRefusesDumpOptions) {
  // -C with -u is refused whether or not a file is named, and no file is made.
  Expect(Run({"-C", "-uout.txt"}),
         "Do not mix -C and -u, -U, -l, please use lowercase -c instead\n", "", 1);
  Expect(Run({"-C", "-u"}), "Do not mix -C and -u, -U, -l, please use lowercase -c instead\n",
         "", 1);
  EXPECT_FALSE(test_support::FileExists(File("out.txt")));
}

TEST_F(DumpTest, EmptyDumpNameTurnsDumpingOff) {
  // Only the report is checked: with no name, -u changes nothing in it.
  Expect(Run({"-c!", "-u", "set.txt"}), kSetReport, "Processing set.txt\n");
}

TEST_F(DumpTest, LineEndsOfTheSourceBecomeCrLf) {
  // The line ends are CR only. After the level come two blank lines, a line of tab and space, and
  // then "End" without a line end. Those three lines become one empty line, and "End" gains CR LF.
  Write("cr.txt", "Title: x\r\r#####\r#@$.#\r#####\r\r\r\t \rEnd");
  Run({"-c!", "-uout.txt", "cr.txt"});
  EXPECT_EQ(Dump(), kBom + Header("cr.txt (3 -5)") +
                        "Title: x\r\n\r\n#####\r\n#@$.#\r\n#####\r\n\r\nEnd\r\n\r\n\r\n");
}

}  // namespace
}  // namespace e2e
