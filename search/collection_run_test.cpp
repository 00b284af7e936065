// Tests of the collection run on small level files in a scratch folder: the
// walk (order, hidden and system entries, loops, named paths, the dump file
// itself), the per-file lines, validation and counters, the two passes and
// the -m repetition.
#include "search/collection_run.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

namespace {

using test_support::ReadFile;
using test_support::kWalkPattern;
using test_support::kWalkSeparator;
using test_support::ScratchFolder;
using test_support::Walked;
using test_support::WriteFile;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// A room with one box and one target, the man in its lower right corner.
const char kRoom[] =
    "#######\n"
    "#     #\n"
    "# $.  #\n"
    "#     #\n"
    "#    @#\n"
    "#######\n";
// The same room mirrored: a duplicate with the man on the same cell.
const char kMirrored[] =
    "#######\n"
    "#     #\n"
    "#  .$ #\n"
    "#     #\n"
    "#@    #\n"
    "#######\n";
// The same room, the man elsewhere in his area.
const char kManElsewhere[] =
    "#######\n"
    "#@    #\n"
    "# $.  #\n"
    "#     #\n"
    "#     #\n"
    "#######\n";
// The room with a dead-end pocket that cleaning fills, walking the man out
// of it onto the cell he has in kRoom.
const char kManInPocket[] =
    "#######\n"
    "#     #\n"
    "# $.  #\n"
    "#     ###\n"
    "#      @#\n"
    "#########\n";
// A level unlike the others.
const char kOther[] =
    "######\n"
    "#@ $.#\n"
    "#    #\n"
    "######\n";

std::string Join(const std::string& a, const std::string& b) { return a + "\n" + b; }

// Runs in a scratch folder made the current folder, so that paths are
// relative as on a command line.
class CollectionRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = CurrentFolder();
    ASSERT_TRUE(test_support::ChangeFolder(scratch_.path()));
    here_ = CurrentFolder();
  }
  void TearDown() override { ASSERT_TRUE(test_support::ChangeFolder(previous_)); }

  struct Output {
    std::string out;
    std::string err;
  };

  Output Walk(CollectionRun* run, const char* path) {
    CaptureStdout();
    CaptureStderr();
    run->ProcessPath(path);
    Output output;
    output.out = GetCapturedStdout();
    output.err = GetCapturedStderr();
    return output;
  }
  Output Walk(const char* path) { return Walk(&run_, path); }

  void Write(const std::string& name, const std::string& text) { WriteFile(name, text); }
  void Folder(const std::string& name) { ASSERT_TRUE(test_support::MakeFolder(name)); }

  ScratchFolder scratch_;
  std::string previous_;
  std::string here_;  // the scratch folder as the system names it
  SearchSettings settings_;
  RunCounters counters_;
  CollectionRun run_{&settings_, &counters_, nullptr};
};

// ---- the walk -------------------------------------------------------------
// Paths the walk makes show the platform's separator and folder pattern
// (Walked, kWalkPattern); paths as named keep what was typed.

TEST_F(CollectionRunTest, FolderIsWalkedDepthFirstInNameOrder) {
  Write("Collections/b.txt", kOther);
  Write("Collections/a.txt", kRoom);
  Write("Collections/sub/c.txt", kMirrored);
  Write("Collections/z.txt", "");
  Output output = Walk("Collections");
  EXPECT_EQ("Processing Collections\n"
            "Processing Collections" + std::string(kWalkPattern) + "\n" +
                "Processing " + Walked("Collections/sub") + kWalkPattern + "\n",
            output.err);
  EXPECT_EQ("Reading " + Walked("Collections/a.txt") + " (1 levels)\n" +
                "Reading " + Walked("Collections/b.txt") + " (1 levels)\n" +
                "Reading " + Walked("Collections/sub/c.txt") + " (1 levels)\n" +
                "Reading " + Walked("Collections/z.txt") + " (0 levels)\n",
            output.out);
  // The collection pass shows paths below the collection folder and keeps
  // the absolute path for the dumps.
  ASSERT_EQ(3u, run_.allEntries().Count());
  EXPECT_STREQ("a.txt", run_.allEntries()[0]->displayPath.Text());
  EXPECT_EQ(Walked("sub/c.txt"), run_.allEntries()[2]->displayPath.Text());
  EXPECT_EQ(here_ + Walked("/Collections/sub/c.txt"), run_.allEntries()[2]->fullPath.Text());
  EXPECT_EQ(3, counters_.totalLevels);
}

TEST_F(CollectionRunTest, PathsAsNamedOnTheCommandLine) {
  Write("levels/a.txt", kRoom);
  Write("plain.txt", kRoom);
  Folder("empty");
  const std::string pattern = kWalkPattern;
  struct Case {
    std::string path;
    std::string err;
    std::string out;
  } cases[] = {
      {"missing", "No file (or directory) <missing>!\n", ""},
      {"missing/*", "No file (or directory) <missing/*>!\n", ""},
      {"levels/*.doc", "No file (or directory) <levels/*.doc>!\n", ""},
      {"plain.txt/", "No file (or directory) <plain.txt/>!\n", ""},
      {"empty", "Processing empty\nProcessing empty" + pattern + "\n", ""},
      {"empty/*", "Processing empty/*\n", ""},
      {"levels/", "Processing levels/\nProcessing levels" + pattern + "\n",
       "Reading " + Walked("levels/a.txt") + " (1 levels)\n"},
      {"levels/?.txt", "Processing levels/?.txt\n", "Reading levels/a.txt (1 levels)\n"},
      {".",
       "Processing .\nProcessing ." + pattern + "\nProcessing " + Walked("./empty") + pattern +
           "\nProcessing " + Walked("./levels") + pattern + "\n",
       "Reading " + Walked("./levels/a.txt") + " (1 levels)\nReading " + Walked("./plain.txt") +
           " (1 levels)\n"},
  };
  for (const Case& c : cases) {
    Output output = Walk(c.path.c_str());
    EXPECT_EQ(c.err, output.err) << c.path;
    EXPECT_EQ(c.out, output.out) << c.path;
  }
}

// Hidden by the name's leading dot: POSIX. Windows' hidden and system
// attributes are tested end to end.
TEST_F(CollectionRunTest, DotEntriesAreHiddenUnlessNamed) {
  SOKOTWIN_POSIX_ONLY("hidden by a leading dot");
  Write("levels/a.txt", kRoom);
  Write("levels/.b.txt", kRoom);
  Write("levels/.hidden/d.txt", kRoom);
  struct Case {
    const char* path;
    const char* err;
    const char* out;
  } cases[] = {
      {"levels", "Processing levels\nProcessing levels/*\n", "Reading levels/a.txt (1 levels)\n"},
      {"levels/.b.txt", "Processing levels/.b.txt\n", "Reading levels/.b.txt (1 levels)\n"},
      {"levels/.*", "Processing levels/.*\n", ""},
  };
  for (const Case& c : cases) {
    Output output = Walk(c.path);
    EXPECT_EQ(c.err, output.err) << c.path;
    EXPECT_EQ(c.out, output.out) << c.path;
  }
}

TEST_F(CollectionRunTest, FifosAndDanglingLinksAreNeverOpened) {
  SOKOTWIN_POSIX_ONLY("FIFOs and symbolic links");
  Write("levels/a.txt", kRoom);
  ASSERT_TRUE(test_support::MakeFifo("levels/pipe.txt"));
  ASSERT_TRUE(test_support::MakeSymlink("nowhere.txt", "levels/dangling.txt"));
  // Opening the FIFO would wait for a writer for ever.
  Output output = Walk("levels");
  EXPECT_EQ("Reading levels/a.txt (1 levels)\n", output.out);
  output = Walk("levels/pipe.txt");
  EXPECT_EQ("Processing levels/pipe.txt\n", output.err);
  EXPECT_EQ("", output.out);
  output = Walk("levels/dangling.txt");
  EXPECT_EQ("Processing levels/dangling.txt\n", output.err);
  EXPECT_EQ("", output.out);
}

TEST_F(CollectionRunTest, SymlinkLoopIsNotFollowedForEver) {
  SOKOTWIN_POSIX_ONLY("symbolic links");
  Write("loop/a.txt", kRoom);
  ASSERT_TRUE(test_support::MakeSymlink(".", "loop/self"));
  ASSERT_TRUE(test_support::MakeSymlink("..", "loop/up"));
  // The named folder is on the walk's path: neither link leads back in.
  Output output = Walk("loop");
  EXPECT_EQ("Processing loop\nProcessing loop/*\nProcessing loop/up/*\n", output.err);
  EXPECT_EQ("Reading loop/a.txt (1 levels)\n", output.out);
  // A pattern's folder is not on it: each link leads in once more, and
  // every walk ends.
  output = Walk("loop/*");
  EXPECT_EQ(
      "Reading loop/a.txt (1 levels)\n"
      "Reading loop/self/a.txt (1 levels)\n"
      "Reading loop/up/loop/a.txt (1 levels)\n",
      output.out);
}

// The dump file is passed over under its own name and under a second one
// (a hard link): the walk knows it by its identity.
TEST_F(CollectionRunTest, DumpFileIsNeverReadAsALevelFile) {
  Write("levels/a.txt", kRoom);
  DumpLines dump("levels/dump.txt");
  ASSERT_TRUE(dump.ready);
  ASSERT_TRUE(test_support::MakeHardLink("levels/dump.txt", "levels/alias.txt"));
  CollectionRun run(&settings_, &counters_, &dump);
  Output output = Walk(&run, "levels");
  EXPECT_EQ("Reading " + Walked("levels/a.txt") + " (1 levels)\n", output.out);
  output = Walk(&run, "levels/dump.txt");
  EXPECT_EQ("Processing levels/dump.txt\n", output.err);
  EXPECT_EQ("", output.out);
}

// ---- files and levels ------------------------------------------------------

TEST_F(CollectionRunTest, BinaryFileIsSkipped) {
  Write("bin.txt", kRoom + std::string(12, '\0') + "\n");
  Output output = Walk("bin.txt");
  EXPECT_EQ("Reading bin.txt\n  ***** binary content [ 00 ] in file bin.txt at line 7 - skipped!\n",
            output.out);
  EXPECT_EQ(0, counters_.totalLevels);
}

// Four levels: boxes and targets differ; not closed; both (reported once);
// no man.
const char kInvalidLevels[] =
    "#######\n#     #\n# $$. #\n#     #\n#    @#\n#######\n"
    "\n"
    "#######\n#     #\n# $.   \n#     #\n#    @#\n#######\n"
    "\n"
    "#######\n#     #\n# $$.  \n#     #\n#    @#\n#######\n"
    "\n"
    "#######\n#     #\n# $.  #\n#     #\n#     #\n#######\n";

TEST_F(CollectionRunTest, InvalidLevelsAreReportedAndCounted) {
  Write("bad.txt", kInvalidLevels);
  const char* noMan = "!!! Invalid level 4 (no person) lines 22 - 27\n";
  struct Case {
    int stripMode;
    char compareMode;
    std::string out;
    int boxTarget;
    int notClosed;
  } cases[] = {
      {0, 0,
       std::string("!!! Invalid level 1 (balls 2 != targets 1) lines 1 - 6\n"
                   "!!! Invalid level 2 (not closed) lines 8 - 13\n"
                   "!!! Invalid level 3 (balls 2 != targets 1) lines 15 - 20\n") +
           noMan,
       2, 1},
      // Boxes taken away: only the closed test remains.
      {1, 0,
       std::string("!!! Invalid level 2 (not closed) lines 8 - 13\n"
                   "!!! Invalid level 3 (not closed) lines 15 - 20\n") +
           noMan,
       0, 2},
      {0, 'E', noMan, 0, 0},
      {0, 'T', noMan, 0, 0},
  };
  for (const Case& c : cases) {
    SearchSettings settings;
    settings.stripMode = c.stripMode;
    settings.compareMode = c.compareMode;
    RunCounters counters;
    CollectionRun run(&settings, &counters, nullptr);
    Output output = Walk(&run, "bad.txt");
    EXPECT_EQ("Reading bad.txt (4 levels)\n" + c.out, output.out)
        << "strip " << c.stripMode << " mode " << (c.compareMode ? c.compareMode : '0');
    EXPECT_EQ(3, counters.totalLevels);
    EXPECT_EQ(1, counters.noManLevels);
    EXPECT_EQ(c.boxTarget, counters.boxTargetLevels);
    EXPECT_EQ(c.notClosed, counters.notClosedLevels);
    EXPECT_EQ(3u, run.levelIndex().Count());  // invalid levels stay in the run
  }
}

TEST_F(CollectionRunTest, CheckedCollectionReportsEveryLevel) {
  settings_.checkCollection = true;
  Write("Collections/a.txt", kRoom);
  Write("Collections/sub/b.txt", Join(kMirrored, kManElsewhere));
  Output output = Walk("Collections");
  EXPECT_EQ(
      "Reading " + Walked("Collections/a.txt") + " (1 levels)\n" +
      "  ***    1 (    1 -    6) is unique\n" +
      "Reading " + Walked("Collections/sub/b.txt") + " (2 levels)\n" +
      "dup(1)         1 (    1 -    6) ==     1 (    1 -    6) from a.txt\n"
      "dup(2)         2 (    8 -   13) ~=     1 (    1 -    6) from a.txt\n",
      output.out);
  EXPECT_EQ(1, counters_.uniqueLevels);
  EXPECT_EQ(2, counters_.duplicateLevels);
}

TEST_F(CollectionRunTest, NamedFilesMeetTheCollectionAndTheirOwnLevelsOnly) {
  Write("Collections/a.txt", kRoom);
  Walk("Collections");
  settings_.namedPass = true;
  Write("named/x.txt", Join(Join(kOther, kMirrored), kOther));
  Write("named/y.txt", kOther);
  Output output = Walk("named");
  EXPECT_EQ(
      "Reading " + Walked("named/x.txt") + " (3 levels)\n" +
      "  ***    1 (    1 -    4) is unique\n"
      "dup(1)         2 (    6 -   11) ==     1 (    1 -    6) from a.txt\n"
      "dup(2)         3 (   13 -   16) ==     1 (    1 -    4) ***\n"
      "Reading " + Walked("named/y.txt") + " (1 levels)\n" +
      "  ***    1 (    1 -    4) is unique\n",
      output.out);
  EXPECT_EQ(1u, run_.levelIndex().Count());  // the named pass enters nothing there
  EXPECT_EQ(2, counters_.uniqueLevels);
  EXPECT_EQ(2, counters_.duplicateLevels);
}

TEST_F(CollectionRunTest, ManMovedByCleaningIsEnteredOnceMoreWithoutHim) {
  Write("Collections/a.txt", kRoom);
  Write("Collections/b.txt", kManInPocket);
  for (bool reportManMoved : {false, true}) {
    SearchSettings settings;
    settings.reportManMoved = reportManMoved;
    RunCounters counters;
    CollectionRun run(&settings, &counters, nullptr);
    Walk(&run, "Collections");
    EXPECT_EQ(2, counters.totalLevels);  // counted once either way
    EXPECT_EQ(2u, run.levelIndex().Count());
    ASSERT_EQ(reportManMoved ? 1u : 0u, run.manlessIndex().Count());
    if (reportManMoved) {
      const LevelKey* manless = run.manlessIndex()[0];
      EXPECT_EQ(1, manless->levelNumber);
      EXPECT_EQ(-1, manless->normManPos);
      EXPECT_EQ(1, manless->siblingIndex);  // b.txt's first entry
      EXPECT_STREQ("b.txt", manless->displayPath.Text());
    }
  }
}

TEST_F(CollectionRunTest, DumpsGetTheAbsolutePathOfTheFile) {
  Write("levels/a.txt", Join(kRoom, kRoom));
  Write("levels/n.txt", kInvalidLevels);
  struct Case {
    int dumpMode;
    const char* file;
    std::string dump;
  } cases[] = {
      // -u: only the unique first level, with the lines up to the next.
      {1, "levels/a.txt",
       "\xEF\xBB\xBF\r\n" + here_ + kWalkSeparator + "levels/a.txt (1 -6)\r\n\r\n" +
           "#######\r\n#     #\r\n# $.  #\r\n#     #\r\n#    @#\r\n#######\r\n\r\n\r\n\r\n"},
      // -L: every level as it comes, the one without a man included.
      {-2, "levels/n.txt",
       "\xEF\xBB\xBF\r\n" + here_ + std::string(kWalkSeparator) + "levels/n.txt (1 -6)\r\n\r\n" +
           "#######\r\n#     #\r\n# $$. #\r\n#     #\r\n#    @#\r\n#######\r\n\r\n" + here_ +
           std::string(kWalkSeparator) + "levels/n.txt (8 -13)\r\n\r\n" +
           "#######\r\n#     #\r\n# $.   \r\n#     #\r\n#    @#\r\n#######\r\n\r\n" + here_ +
           std::string(kWalkSeparator) + "levels/n.txt (15 -20)\r\n\r\n" +
           "#######\r\n#     #\r\n# $$.  \r\n#     #\r\n#    @#\r\n#######\r\n\r\n" + here_ +
           std::string(kWalkSeparator) + "levels/n.txt (22 -27)\r\n\r\n" +
           "#######\r\n#     #\r\n# $.  #\r\n#     #\r\n#     #\r\n#######\r\n"},
  };
  for (const Case& c : cases) {
    std::string dumpPath = std::string("dump") + std::to_string(c.dumpMode) + ".txt";
    {
      DumpLines dump(dumpPath.c_str());
      ASSERT_TRUE(dump.ready);
      SearchSettings settings;
      settings.dumpMode = c.dumpMode;
      settings.includeInvalid = true;
      RunCounters counters;
      CollectionRun run(&settings, &counters, &dump);
      settings.checkCollection = true;
      Walk(&run, c.file);
    }
    EXPECT_EQ(c.dump, ReadFile(dumpPath)) << "dump mode " << c.dumpMode;
  }
}

}  // namespace
