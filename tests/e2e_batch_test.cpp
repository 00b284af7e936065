// End to end: checking a batch of new files. --cross compares each named
// file also with the named files read before it (after the library and its
// own file); --library reads several library folders as one collection,
// each file shown under its folder's own name. Every expected byte was
// worked out by hand.
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e_fixture.h"

namespace e2e {
namespace {

class BatchTest : public E2eTest {};

// new/a.txt and new/b.txt are two copies of one file: kRoom (lines 1-5)
// and kHall (7-12).
class TwoCopiesTest : public BatchTest {
 protected:
  void SetUp() override {
    const std::string file = std::string(kRoom) + "\n" + kHall;
    Write("new/a.txt", file);
    Write("new/b.txt", file);
  }
  const std::string first_ = "Reading " + W("new/a.txt") + " (2 levels)\n" +
                             "  ***    1 (    1 -    5) is unique\n"
                             "  ***    2 (    7 -   12) is unique\n"
                             "Reading " + W("new/b.txt") + " (2 levels)\n";
  const std::string err_ = "Processing new\nProcessing " + Listed("new") + "\n";
};

TEST_F(TwoCopiesTest, SecondCopyMatchesTheFirstWithCross) {
  Expect(Run({"-c!", "--cross", "new"}),
         first_ +
             "dup(1)         1 (    1 -    5) ==     1 (    1 -    5) from " + W("new/a.txt") +
             "\n"
             "dup(2)         2 (    7 -   12) ==     2 (    7 -   12) from " + W("new/a.txt") +
             "\n"
             "\nTotal number of levels in new: 4\n"
             "Total number of unique levels: 2\n"
             "Total number of duplicate levels: 2\n",
         err_);
}

TEST_F(TwoCopiesTest, WithoutCrossNamedFilesNeverMeet) {
  Expect(Run({"-c!", "new"}),
         first_ +
             "  ***    1 (    1 -    5) is unique\n"
             "  ***    2 (    7 -   12) is unique\n"
             "\nTotal number of levels in new: 4\n",
         err_);
}

// Files of earlier arguments are met too; the totals stay per argument.
TEST_F(TwoCopiesTest, EarlierArgumentsAreMetAndTotalsStayPerArgument) {
  Write("c.txt", kHall);
  Expect(Run({"-c!", "--cross", "-0", "new/a.txt", "c.txt"}),
         "Reading new/a.txt (2 levels)\n"
         "\nTotal number of levels in new/a.txt: 2\n"
         "Reading c.txt (1 levels)\n"
         "dup(1)         1 (    1 -    6) ==     2 (    7 -   12) from new/a.txt\n"
         "\nTotal number of levels in c.txt: 1\n"
         "Total number of unique levels: 0\n"
         "Total number of duplicate levels: 1\n",
         "Processing new/a.txt\nProcessing c.txt\n");
}

// The library holds kRoom; a.txt holds it turned, b.txt as it is.
class LibraryFirstTest : public BatchTest {
 protected:
  void SetUp() override {
    Write("Collections/base.txt", kRoom);
    Write("a.txt", kRoomTurned);
    Write("b.txt", std::string(kRoom) + "\n" + kRoom);
  }
  static std::string Report(const std::string& level1, const std::string& level2) {
    return "Reading " + W("Collections/base.txt") + " (1 levels)\n" +
           "\nTotal number of levels: 1\n"
           "Reading a.txt (1 levels)\n"
           "dup(1)         1 (    1 -    5) ==     1 (    1 -    5) from base.txt\n"
           "\nTotal number of levels in a.txt: 1\n"
           "Total number of unique levels: 0\n"
           "Total number of duplicate levels: 1\n"
           "Reading b.txt (2 levels)\n"
           "dup(1)         1 (    1 -    5) ==     1 (    1 -    5) from base.txt\n" +
           level1 + "dup(2)         2 (    7 -   11) ==     1 (    1 -    5) from base.txt\n" +
           "                          ==     1 (    1 -    5) ***\n" + level2 +
           "\nTotal number of levels in b.txt: 2\n"
           "Total number of unique levels: 0\n"
           "Total number of duplicate levels: 2\n";
  }
  const std::string err_ = "Processing Collections\nProcessing " + Listed("Collections") +
                           "\n-------\nProcessing a.txt\nProcessing b.txt\n";
};

// Without -*, the library's identical match is enough: a.txt is not
// searched; the level's own file is, as always.
TEST_F(LibraryFirstTest, LibraryMatchesFirst) {
  Expect(Run({"--cross", "a.txt", "b.txt"}), Report("", ""), err_);
}

TEST_F(LibraryFirstTest, AllMatchesShowTheEarlierFileToo) {
  const std::string fromA = "                          ==     1 (    1 -    5) from a.txt\n";
  Expect(Run({"--cross", "-*", "a.txt", "b.txt"}), Report(fromA, fromA), err_);
}

// The man, -b and -T judge a match with another named file as they judge
// one with the library.
struct AcrossCase {
  const char* name;
  std::vector<std::string> options;
  const char* first;   // a.txt
  const char* second;  // b.txt
  const char* line;    // b.txt's level: its duplicate line, or "" when unique
};

// The case's name where a failing test names its parameter.
void PrintTo(const AcrossCase& c, std::ostream* os) { *os << c.name; }

class AcrossFilesTest : public BatchTest, public ::testing::WithParamInterface<AcrossCase> {};

TEST_P(AcrossFilesTest, JudgedAsAgainstTheLibrary) {
  const AcrossCase& c = GetParam();
  Write("a.txt", c.first);
  Write("b.txt", c.second);
  std::vector<std::string> args{"-c!", "--cross"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  args.insert(args.end(), {"a.txt", "b.txt"});
  const std::string lastLine = std::string(c.second) == kHallPillar ? "6" : "5";
  std::string b = "Reading b.txt (1 levels)\n";
  if (*c.line != 0) {
    b += std::string(c.line) + "\n\nTotal number of levels in b.txt: 1\n" +
         "Total number of unique levels: 0\nTotal number of duplicate levels: 1\n";
  } else {
    b += "  ***    1 (    1 -    " + lastLine + ") is unique\n" +
         "\nTotal number of levels in b.txt: 1\n";
  }
  const test_support::ProgramResult result = Run(args);
  EXPECT_EQ(result.out.substr(result.out.find("Reading b.txt")), test_support::AsPrinted(b))
      << c.name;
  EXPECT_EQ(result.err, test_support::AsPrinted("Processing a.txt\nProcessing b.txt\n"));
  EXPECT_EQ(result.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Options, AcrossFilesTest,
    ::testing::Values(
        // The man in the other part of the level: a match only with -m.
        AcrossCase{"ManApart", {}, kSplit, kSplitOther, ""},
        AcrossCase{"ManApartWithM", {"-m"}, kSplit, kSplitOther,
                   "dup(1)         1 (    1 -    5) ##     1 (    1 -    5) from a.txt"},
        AcrossCase{"ManMoved", {}, kRoom, kRoomManCorner,
                   "dup(1)         1 (    1 -    5) ~=     1 (    1 -    5) from a.txt"},
        // A box elsewhere: equal only once the boxes are taken away.
        AcrossCase{"BoxMoved", {}, kRoom, kRoomBoxMoved, ""},
        AcrossCase{"BoxMovedWithB", {"-b"}, kRoom, kRoomBoxMoved,
                   "dup(1)         1 (    1 -    5) ~~     1 (    1 -    5) from a.txt"},
        // A pillar: equal only in the targets.
        AcrossCase{"Pillar", {}, kHall, kHallPillar, ""},
        AcrossCase{"PillarWithT", {"-T"}, kHall, kHallPillar,
                   "dup(1)         1 (    1 -    6) ~1~     1 (    1 -    6) from a.txt"}),
    [](const ::testing::TestParamInfo<AcrossCase>& info) { return info.param.name; });

// -l copies the matched level from the other named file, under a header
// with that file's absolute path and the number of the level that matched.
TEST_F(BatchTest, NonUniqueDumpCopiesFromTheEarlierFile) {
  Write("a.txt", std::string("; first\n") + kRoom + "Title: Room\n");
  Write("b.txt", std::string(kHall) + "\n" + kRoomTurned);
  Expect(Run({"-c!", "--cross", "-lout.txt", "a.txt", "b.txt"}),
         "Reading a.txt (1 levels)\n"
         "  ***    1 (    2 -    6) is unique\n"
         "\nTotal number of levels in a.txt: 1\n"
         "Reading b.txt (2 levels)\n"
         "  ***    1 (    1 -    6) is unique\n"
         "dup(1)         2 (    8 -   12) ==     1 (    2 -    6) from a.txt\n"
         "\nTotal number of levels in b.txt: 2\n"
         "Total number of unique levels: 1\n"
         "Total number of duplicate levels: 1\n",
         "Processing a.txt\nProcessing b.txt\n");
  EXPECT_EQ(test_support::ReadFile(File("out.txt")),
            "\xEF\xBB\xBF\r\n" + FullPath("a.txt") + " 2 (2 -6)\r\n\r\n" +
                "#####\r\n#   #\r\n#@$.#\r\n#   #\r\n#####\r\n");
}

// Two libraries: libs/main/x.txt holds kRoom (1-5) and kHall (7-12);
// extra/sub/y.txt holds kSplit (1-5) and kRoom turned (7-11).
class TwoLibrariesTest : public BatchTest {
 protected:
  void SetUp() override {
    Write("libs/main/x.txt", std::string(kRoom) + "\n" + kHall);
    Write("extra/sub/y.txt", std::string(kSplit) + "\n" + kRoomTurned);
  }
  // The walk adds its separator to the library as given ("libs/main" +
  // "/x.txt"); "extra/" names the folder "extra".
  const std::string x_ = std::string("libs/main") + test_support::kWalkSeparator + "x.txt";
  const std::string y_ = W("extra/sub/y.txt");
  const std::string reading_ = "Reading " + x_ + " (2 levels)\n" +
                               "  ***    1 (    1 -    5) is unique\n"
                               "  ***    2 (    7 -   12) is unique\n"
                               "Reading " + y_ + " (2 levels)\n" +
                               "  ***    1 (    1 -    5) is unique\n"
                               "dup(1)         2 (    7 -   11) ==     1 (    1 -    5) from " +
                               W("main/x.txt") + "\n";
  const std::string err_ = "Processing libs/main\nProcessing libs/main" +
                           std::string(test_support::kWalkPattern) + "\nProcessing extra/\n" +
                           "Processing " + Listed("extra") + "\nProcessing " +
                           Listed("extra/sub") + "\n-------\n";
};

TEST_F(TwoLibrariesTest, CheckedAcrossBothUnderTheirOwnNames) {
  Write("new.txt", kHall);
  Expect(Run({"-c", "--library=libs/main", "--library=extra/", "new.txt"}),
         reading_ +
             "\nTotal number of levels: 4\n"
             "Total number of unique levels: 3\n"
             "Total number of duplicate levels: 1\n"
             "Reading new.txt (1 levels)\n"
             "dup(1)         1 (    1 -    6) ==     2 (    7 -   12) from " + W("main/x.txt") +
             "\n"
             "\nTotal number of levels in new.txt: 1\n"
             "Total number of unique levels: 0\n"
             "Total number of duplicate levels: 1\n",
         err_ + "Processing new.txt\n");
}

TEST_F(TwoLibrariesTest, GroupReportSpansBoth) {
  Expect(Run({"-C", "--library=libs/main", "--library=extra/"}),
         "Reading " + x_ + " (2 levels)\nReading " + y_ + " (2 levels)\n" +
             "\n"
             "  *****    1 (    1 -    5) from " + W("main/x.txt") + "\n" +
             "     ==    2 (    7 -   11) from " + y_ + "\n" +
             "\n"
             "  *****    2 (    7 -   12) from " + W("main/x.txt") + " is unique\n" +
             "  *****    1 (    1 -    5) from " + y_ + " is unique\n" +
         "\nTotal number of levels: 4\n"
         "Total number of unique levels: 3\n"
         "Total number of duplicate levels: 1\n"
         "Total number of duplicate groups: 1\n",
         err_);
}

TEST_F(TwoLibrariesTest, WithoutCheckOnlyTheReference) {
  Expect(Run({"--library=libs/main", "--library=extra/"}),
         "Reading " + x_ + " (2 levels)\nReading " + y_ + " (2 levels)\n" +
             "\nTotal number of levels: 4\n",
         err_);
}

// A file is read once in the collection pass, whatever library reaches
// it: read again, each of its levels would be reported as its own
// duplicate. The report is the one of the single library (standard error
// still names each folder walked).
struct ReadOnceCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> once;  // the same run with each file reached once
};

void PrintTo(const ReadOnceCase& c, std::ostream* os) { *os << c.name; }

class ReadOnceTest : public TwoLibrariesTest,
                     public ::testing::WithParamInterface<ReadOnceCase> {};

TEST_P(ReadOnceTest, EachLibraryFileIsReadOnce) {
  const ReadOnceCase& c = GetParam();
  const test_support::ProgramResult twice = Run(c.args);
  const test_support::ProgramResult once = Run(c.once);
  EXPECT_EQ(twice.out, once.out);
  EXPECT_EQ(twice.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, ReadOnceTest,
    ::testing::Values(
        ReadOnceCase{"SameLibraryTwice",
                     {"-c", "--library=extra", "--library=extra"},
                     {"-c", "--library=extra"}},
        ReadOnceCase{"SameLibraryUnderTwoNames",
                     {"-c", "--library=libs/main", "--library=libs/../libs/main/"},
                     {"-c", "--library=libs/main"}},
        ReadOnceCase{"FolderAndItsSubfolder",
                     {"-c", "--library=extra", "--library=libs/main", "--library=extra/sub"},
                     {"-c", "--library=extra", "--library=libs/main"}},
        ReadOnceCase{"GroupReport",
                     {"-C", "--library=libs/main", "--library=extra", "--library=libs/main"},
                     {"-C", "--library=libs/main", "--library=extra"}}),
    [](const ::testing::TestParamInfo<ReadOnceCase>& info) { return info.param.name; });

// The same in the named pass with --cross, where the named files meet: a
// file reached twice is read and compared once. Without --cross each
// argument stands alone and reads what it names.
TEST_F(BatchTest, NamedFileReachedTwiceIsReadOnce) {
  Write("n/a.txt", kRoom);
  Expect(Run({"-c!", "--cross", "n/a.txt", "n", "./n/a.txt"}),
         "Reading n/a.txt (1 levels)\n"
         "  ***    1 (    1 -    5) is unique\n"
         "\nTotal number of levels in n/a.txt: 1\n"
         "\nTotal number of levels in n: 0\n"
         "\nTotal number of levels in ./n/a.txt: 0\n",
         "Processing n/a.txt\nProcessing n\nProcessing " + Listed("n") +
             "\nProcessing ./n/a.txt\n");
}

// The libraries take the collection folder's place: naming one as well, or
// none at all, is refused before anything is read.
TEST_F(TwoLibrariesTest, CollectionFolderOptionsAreRefused) {
  const std::string message =
      "Do not mix --library and -cFolderName or -c!, please give every library with --library\n";
  Expect(Run({"--library=extra", "-c!", "new.txt"}), message, "", 1);
  Expect(Run({"-cextra", "--library=libs/main", "-c"}), message, "", 1);
}

}  // namespace
}  // namespace e2e
