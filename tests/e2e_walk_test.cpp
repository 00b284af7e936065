// End to end: what the walk reads. Folders are walked depth first in the
// order of their names; hidden entries, FIFOs and the dump file itself are
// passed over; a symlink back up the folder tree is not followed again;
// missing paths, wildcard patterns and files with binary content are
// reported. Paths that the walk makes show the platform's separator (W,
// Listed); the Windows-only rules are in e2e_walk_win32_test.cpp.
#include <string>

#include "tests/e2e_fixture.h"

namespace e2e {
namespace {

// Adds no members to E2eTest; it only gives these tests their own fixture name.
class WalkTest : public E2eTest {};

const char kRoomUnique[] = "  ***    1 (    1 -    5) is unique\n";

TEST_F(WalkTest, MissingPathIsReportedAndStillTotalled) {
  // The total line is still printed, with 0 levels, alongside the message for the missing path.
  Expect(Run({"-c!", "nothere.txt"}), "\nTotal number of levels in nothere.txt: 0\n",
         "No file (or directory) <nothere.txt>!\n");
}

// "A" comes before "a.txt" both in byte order and ignoring case.
TEST_F(WalkTest, FolderIsWalkedDepthFirstInNameOrder) {
  Write("dir/b.txt", kRoom);
  Write("dir/A/z.txt", kHall);
  Write("dir/a.txt", kSplit);
  // The files inside A are read before a.txt and b.txt, and each folder gets its own Processing
  // line for its listing.
  Expect(Run({"-c!", "dir"}),
         "Reading " + W("dir/A/z.txt") + " (1 levels)\n" +
             "  ***    1 (    1 -    6) is unique\n" +
             "Reading " + W("dir/a.txt") + " (1 levels)\n" + kRoomUnique +
             "Reading " + W("dir/b.txt") + " (1 levels)\n" + kRoomUnique +
             "\nTotal number of levels in dir: 3\n",
         "Processing dir\nProcessing " + Listed("dir") + "\nProcessing " + Listed("dir/A") +
             "\n");
}

TEST_F(WalkTest, TrailingSeparatorNamesTheFolder) {
  Write("dir/a.txt", kRoom);
  // The total repeats the argument as typed, with its slash, while the listing is made from the
  // folder name without it.
  Expect(Run({"-c!", "dir/"}),
         "Reading " + W("dir/a.txt") + " (1 levels)\n" + kRoomUnique +
             "\nTotal number of levels in dir/: 1\n",
         "Processing dir/\nProcessing " + Listed("dir") + "\n");
  Write("file.txt", kRoom);
  // A separator after a file's name means nothing is found.
  Expect(Run({"-c!", "file.txt/"}), "\nTotal number of levels in file.txt/: 0\n",
         "No file (or directory) <file.txt/>!\n");
}

TEST_F(WalkTest, WildcardsMatchInTheLastComponentOnly) {
  Write("lev1.txt", kRoom);
  Write("lev2.txt", kRoom);
  Write("lev10.txt", kRoom);
  Write("other.txt", kRoom);
  Write("lev[1].txt", kRoom);
  // "?" stands for exactly one character, so lev10.txt, other.txt and lev[1].txt are left out: two
  // levels.
  Expect(Run({"-c!", "lev?.txt"}),
         "Reading lev1.txt (1 levels)\n" + std::string(kRoomUnique) +
             "Reading lev2.txt (1 levels)\n" + kRoomUnique +
             "\nTotal number of levels in lev?.txt: 2\n",
         "Processing lev?.txt\n");
  // A file whose name holds brackets is read when named as it stands, and only it: lev1.txt is not
  // read as well.
  Expect(Run({"-c!", "lev[1].txt"}),
         "Reading lev[1].txt (1 levels)\n" + std::string(kRoomUnique) +
             "\nTotal number of levels in lev[1].txt: 1\n",
         "Processing lev[1].txt\n");
}

TEST_F(WalkTest, DotEntriesArePassedOverUnlessNamed) {
  SOKOTWIN_POSIX_ONLY("hidden by a leading dot (Windows: by attribute)");
  Write("dir/.hidden.txt", kRoom);
  Write("dir/.folder/a.txt", kRoom);
  Write("dir/a.txt", kHall);
  // Neither the dot file nor the dot folder is read, and no Processing line is shown for the dot
  // folder.
  Expect(Run({"-c!", "dir"}),
         "Reading dir/a.txt (1 levels)\n"
         "  ***    1 (    1 -    6) is unique\n"
         "\nTotal number of levels in dir: 1\n",
         "Processing dir\nProcessing dir/*\n");
  // Named directly, a dot file is read like any other.
  Expect(Run({"-c!", "dir/.hidden.txt"}),
         "Reading dir/.hidden.txt (1 levels)\n" + std::string(kRoomUnique) +
             "\nTotal number of levels in dir/.hidden.txt: 1\n",
         "Processing dir/.hidden.txt\n");
}

TEST_F(WalkTest, EmptyFolderIsProcessedWithoutFiles) {
  ASSERT_TRUE(test_support::MakeFolder(File("empty")));
  // Both Processing lines still appear, and the total is 0.
  Expect(Run({"-c!", "empty"}), "\nTotal number of levels in empty: 0\n",
         "Processing empty\nProcessing " + Listed("empty") + "\n");
}

TEST_F(WalkTest, FifoIsNeverOpened) {
  SOKOTWIN_POSIX_ONLY("FIFOs");
  Write("dir/a.txt", kRoom);
  ASSERT_TRUE(test_support::MakeFifo(File("dir/pipe.txt")));
  // The pipe inside the folder adds no Reading line and nothing to the total.
  Expect(Run({"-c!", "dir"}),
         "Reading dir/a.txt (1 levels)\n" + std::string(kRoomUnique) +
             "\nTotal number of levels in dir: 1\n",
         "Processing dir\nProcessing dir/*\n");
  // Named directly, the pipe gives only its Processing line: no Reading line, no error, total 0.
  Expect(Run({"-c!", "dir/pipe.txt"}), "\nTotal number of levels in dir/pipe.txt: 0\n",
         "Processing dir/pipe.txt\n");
}

// dir/same is dir itself; dir/up is the folder above, entered once, whose
// entry dir is again the folder being walked.
TEST_F(WalkTest, SymlinkLoopIsNotFollowedAgain) {
  SOKOTWIN_POSIX_ONLY("symbolic links");
  Write("dir/a.txt", kRoom);
  ASSERT_TRUE(test_support::MakeSymlink("..", File("dir/up")));
  ASSERT_TRUE(test_support::MakeSymlink(".", File("dir/same")));
  // Each folder is listed once: dir/same is not entered, and dir is not walked again through
  // dir/up, so a.txt is read once.
  Expect(Run({"-c!", "dir"}),
         "Reading dir/a.txt (1 levels)\n" + std::string(kRoomUnique) +
             "\nTotal number of levels in dir: 1\n",
         "Processing dir\nProcessing dir/*\nProcessing dir/up/*\n");
}

TEST_F(WalkTest, BinaryContentSkipsTheFile) {
  Write("bin.txt", std::string(kRoom) + "\n" + std::string(12, '\0') + "\n");
  Expect(Run({"-c!", "bin.txt"}),
         "Reading bin.txt\n"
         "  ***** binary content [ 00 ] in file bin.txt at line 7 - skipped!\n"
         "\nTotal number of levels in bin.txt: 0\n",
         "Processing bin.txt\n");
}

TEST_F(WalkTest, ElevenControlCharactersAreStillText) {
  Write("text.txt", std::string(11, '\x01') + "\n" + kRoom);
  Expect(Run({"-c!", "text.txt"}),
         "Reading text.txt (1 levels)\n"
         "  ***    1 (    2 -    6) is unique\n"
         "\nTotal number of levels in text.txt: 1\n",
         "Processing text.txt\n");
}

TEST_F(WalkTest, DumpFileIsNotReadBack) {
  Write("a.txt", kRoom);
  // The dump file is created inside the folder being walked, yet only a.txt is read.
  Expect(Run({"-c!", "-udump.txt", "."}),
         "Reading " + W("./a.txt") + " (1 levels)\n" + kRoomUnique +
             "\nTotal number of levels in .: 1\n",
         "Processing .\nProcessing " + Listed(".") + "\n");
  // The dump starts with the UTF-8 byte order mark and uses CR LF line ends. Its header gives the
  // file's full path and the line range "(1 -5)", and the level follows.
  EXPECT_EQ(test_support::ReadFile(File("dump.txt")),
            "\xEF\xBB\xBF\r\n" + FullPath(W("./a.txt")) + " (1 -5)\r\n\r\n" +
                "#####\r\n#   #\r\n#@$.#\r\n#   #\r\n#####\r\n\r\n\r\n");
}

}  // namespace
}  // namespace e2e
