// Tests of the collection run on small level files in a scratch folder: the
// walk (order, hidden and system entries, loops, named paths, the dump file
// itself and the run's other output files), the files read, validation and
// counters, the two passes and the -m repetition, as events of the run's
// report.
#include "search/collection_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/folder_listing.h"
#include "tests/deadline.h"
#include "tests/level_texts.h"
#include "tests/recording_report.h"
#include "tests/test_support.h"

namespace {

using test_support::ReadFile;
using test_support::kWalkPattern;
using test_support::kWalkSeparator;
using test_support::ScratchFolder;
using test_support::Walked;
using test_support::WriteFile;
using Events = std::vector<std::string>;

using level_texts::kManElsewhere;
using level_texts::kManInPocket;
using level_texts::kMirrored;
using level_texts::kOther;
using level_texts::kRoom;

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

  // Walks path with run and gives what it reported.
  RecordingReport& Walk(CollectionRun* run, const char* path) {
    report_.Clear();
    run->ProcessPath(path);
    return report_;
  }
  RecordingReport& Walk(const char* path) { return Walk(&run_, path); }
  // The same in a run of its own, which has read no file yet.
  RecordingReport& WalkAfresh(const char* path) {
    CollectionRun fresh{settings_, nullptr, &report_};
    return Walk(&fresh, path);
  }

  void Write(const std::string& name, const std::string& text) { WriteFile(name, text); }
  void Folder(const std::string& name) { ASSERT_TRUE(test_support::MakeFolder(name)); }

  ScratchFolder scratch_;
  std::string previous_;
  std::string here_;  // the scratch folder as the system names it
  SearchSettings settings_;
  RecordingReport report_;
  CollectionRun run_{settings_, nullptr, &report_};
};

// ---- the walk -------------------------------------------------------------
// Paths the walk makes show the platform's separator and folder pattern
// (Walked, kWalkPattern); paths as named keep what was typed.

TEST_F(CollectionRunTest, FolderIsWalkedDepthFirstInNameOrder) {
  Write("Collections/b.txt", kOther);
  Write("Collections/a.txt", kRoom);
  Write("Collections/sub/c.txt", kMirrored);
  Write("Collections/z.txt", "");
  const RecordingReport& report = Walk("Collections");
  EXPECT_EQ(report.walk,
            (Events{"processing Collections", "processing Collections" + std::string(kWalkPattern),
                    "processing " + Walked("Collections/sub") + kWalkPattern}));
  EXPECT_EQ(report.files, (Events{"file " + Walked("Collections/a.txt") + ": 1 levels",
                                  "file " + Walked("Collections/b.txt") + ": 1 levels",
                                  "file " + Walked("Collections/sub/c.txt") + ": 1 levels",
                                  "file " + Walked("Collections/z.txt") + ": 0 levels"}));
  // The collection pass shows paths below the collection folder and keeps
  // the absolute path for the dumps.
  ASSERT_EQ(3u, run_.allEntries().Count());
  EXPECT_STREQ("a.txt", run_.allEntries().At(0)->DisplayPath().Text());
  EXPECT_EQ(Walked("sub/c.txt"), run_.allEntries().At(2)->DisplayPath().Text());
  EXPECT_EQ(here_ + Walked("/Collections/sub/c.txt"), run_.allEntries().At(2)->FullPath().Text());
  EXPECT_EQ(3, run_.counters().totalLevels);
}

TEST_F(CollectionRunTest, PathsAsNamedOnTheCommandLine) {
  Write("levels/a.txt", kRoom);
  Write("plain.txt", kRoom);
  Folder("empty");
  const std::string pattern = kWalkPattern;
  struct Case {
    std::string path;
    Events walk;
    Events files;
  } cases[] = {
      {"missing", {"not found missing"}, {}},
      {"missing/*", {"not found missing/*"}, {}},
      {"levels/*.doc", {"not found levels/*.doc"}, {}},
      {"plain.txt/", {"not found plain.txt/"}, {}},
      {"empty", {"processing empty", "processing empty" + pattern}, {}},
      {"empty/*", {"processing empty/*"}, {}},
      {"levels/",
       {"processing levels/", "processing levels" + pattern},
       {"file " + Walked("levels/a.txt") + ": 1 levels"}},
      {"levels/?.txt", {"processing levels/?.txt"}, {"file levels/a.txt: 1 levels"}},
      {".",
       {"processing .", "processing ." + pattern, "processing " + Walked("./empty") + pattern,
        "processing " + Walked("./levels") + pattern},
       {"file " + Walked("./levels/a.txt") + ": 1 levels",
        "file " + Walked("./plain.txt") + ": 1 levels"}},
  };
  for (const Case& c : cases) {
    const RecordingReport& report = WalkAfresh(c.path.c_str());
    EXPECT_EQ(c.walk, report.walk) << c.path;
    EXPECT_EQ(c.files, report.files) << c.path;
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
    Events walk;
    Events files;
  } cases[] = {
      {"levels", {"processing levels", "processing levels/*"}, {"file levels/a.txt: 1 levels"}},
      {"levels/.b.txt", {"processing levels/.b.txt"}, {"file levels/.b.txt: 1 levels"}},
      {"levels/.*", {"processing levels/.*"}, {}},
  };
  for (const Case& c : cases) {
    const RecordingReport& report = Walk(c.path);
    EXPECT_EQ(c.walk, report.walk) << c.path;
    EXPECT_EQ(c.files, report.files) << c.path;
  }
}

TEST_F(CollectionRunTest, FifosAndDanglingLinksAreNeverOpened) {
  SOKOTWIN_POSIX_ONLY("FIFOs and symbolic links");
  Write("levels/a.txt", kRoom);
  ASSERT_TRUE(test_support::MakeFifo("levels/pipe.txt"));
  ASSERT_TRUE(test_support::MakeSymlink("nowhere.txt", "levels/dangling.txt"));
  // Opening the FIFO would wait for a writer for ever.
  EXPECT_EQ(Walk("levels").files, (Events{"file levels/a.txt: 1 levels"}));
  for (const char* path : {"levels/pipe.txt", "levels/dangling.txt"}) {
    const RecordingReport& report = Walk(path);
    EXPECT_EQ(report.walk, (Events{std::string("processing ") + path}));
    EXPECT_EQ(report.files, Events()) << path;
  }
}

TEST_F(CollectionRunTest, SymlinkLoopIsNotFollowedForEver) {
  SOKOTWIN_POSIX_ONLY("symbolic links");
  Write("loop/a.txt", kRoom);
  ASSERT_TRUE(test_support::MakeSymlink(".", "loop/self"));
  ASSERT_TRUE(test_support::MakeSymlink("..", "loop/up"));
  // The named folder is on the walk's path: neither link leads back in.
  test_support::EndsWithinSeconds("the walk of loop", 10, [this] { WalkAfresh("loop"); });
  EXPECT_EQ(report_.walk, (Events{"processing loop", "processing loop/*", "processing loop/up/*"}));
  EXPECT_EQ(report_.files, (Events{"file loop/a.txt: 1 levels"}));
  // A pattern's folder is not on it: each link leads in once more, and
  // every walk ends. The file it meets again is read once.
  test_support::EndsWithinSeconds("the walk of loop/*", 10, [this] { WalkAfresh("loop/*"); });
  EXPECT_EQ(report_.walk,
            (Events{"processing loop/*", "processing loop/self/*", "processing loop/self/up/*",
                    "processing loop/up/*", "processing loop/up/loop/*"}));
  EXPECT_EQ(report_.files, (Events{"file loop/a.txt: 1 levels"}));
}

// The dump file is passed over under its own name and under a second one
// (a hard link): the walk knows it by its identity.
TEST_F(CollectionRunTest, DumpFileIsNeverReadAsALevelFile) {
  Write("levels/a.txt", kRoom);
  DumpLines dump("levels/dump.txt", &report_);
  ASSERT_TRUE(dump.ready);
  ASSERT_TRUE(test_support::MakeHardLink("levels/dump.txt", "levels/alias.txt"));
  CollectionRun run(settings_, &dump, &report_);
  EXPECT_EQ(Walk(&run, "levels").files,
            (Events{"file " + Walked("levels/a.txt") + ": 1 levels"}));
  const RecordingReport& report = Walk(&run, "levels/dump.txt");
  EXPECT_EQ(report.walk, (Events{"processing levels/dump.txt"}));
  EXPECT_EQ(report.files, Events());
}

// Other output files (the JSON report) are passed over by their identity
// too, under their own name and another (a hard link).
TEST_F(CollectionRunTest, OtherOutputFilesAreNeverReadEither) {
  Write("levels/a.txt", kRoom);
  Write("levels/report.jsonl", kOther);  // were it read, it would give a level
  ASSERT_TRUE(test_support::MakeHardLink("levels/report.jsonl", "levels/alias.txt"));
  VFileStream output;
  ASSERT_TRUE(output.Open("levels/report.jsonl", OpenRead | OpenWidePath | ShareAll));
  run_.PassOver(platform::IdentityOf(output.handle));
  EXPECT_EQ(Walk("levels").files, (Events{"file " + Walked("levels/a.txt") + ": 1 levels"}));
  EXPECT_EQ(Walk("levels/alias.txt").files, Events());
}

// ---- files and levels ------------------------------------------------------

TEST_F(CollectionRunTest, BinaryFileIsSkipped) {
  Write("bin.txt", kRoom + std::string(12, '\0') + "\n");
  EXPECT_EQ(Walk("bin.txt").files,
            (Events{"file bin.txt: skipped, binary at line 7 [ 00 ]"}));
  EXPECT_EQ(0, run_.counters().totalLevels);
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
  const std::string noMan = "level 4: no man";
  struct Case {
    const char* name;
    StripMode stripMode;
    CompareMode compareMode;
    Events levels;
    int boxTarget;
    int notClosed;
  } cases[] = {
      {"default", StripMode::kNone, CompareMode::kDefault,
       {"level 1: boxes 2 != targets 1", "level 2: not closed", "level 3: boxes 2 != targets 1",
        noMan},
       2, 1},
      // Boxes taken away: only the closed test remains.
      {"-b", StripMode::kBoxes, CompareMode::kDefault,
       {"level 2: not closed", "level 3: not closed", noMan}, 0, 2},
      {"-E", StripMode::kNone, CompareMode::kEmptySpaces, {noMan}, 0, 0},
      {"-T", StripMode::kNone, CompareMode::kTargetsOnly, {noMan}, 0, 0},
  };
  for (const Case& c : cases) {
    SearchSettings settings;
    settings.stripMode = c.stripMode;
    settings.compareMode = c.compareMode;
    CollectionRun run(settings, nullptr, &report_);
    const RecordingReport& report = Walk(&run, "bad.txt");
    EXPECT_EQ(report.files, (Events{"file bad.txt: 4 levels"}));
    EXPECT_EQ(report.levels, c.levels) << c.name;
    EXPECT_EQ(report.levelsDone, 4) << c.name;
    EXPECT_EQ(3, run.counters().totalLevels);
    EXPECT_EQ(1, run.counters().noManLevels);
    EXPECT_EQ(c.boxTarget, run.counters().boxTargetLevels);
    EXPECT_EQ(c.notClosed, run.counters().notClosedLevels);
    EXPECT_EQ(3u, run.allEntries().Count());  // invalid levels stay in the run
  }
}

TEST_F(CollectionRunTest, CheckedCollectionReportsEveryLevel) {
  settings_.checkCollection = true;
  run_.BeginPass(settings_);
  Write("Collections/a.txt", kRoom);
  Write("Collections/sub/b.txt", Join(kMirrored, kManElsewhere));
  const RecordingReport& report = Walk("Collections");
  EXPECT_EQ(report.files, (Events{"file " + Walked("Collections/a.txt") + ": 1 levels",
                                  "file " + Walked("Collections/sub/b.txt") + ": 2 levels"}));
  EXPECT_EQ(report.levels, (Events{"level 1: unique", "level 1: dup(1) == 1 (1-6) from a.txt",
                                   "level 2: dup(2) ~= 1 (1-6) from a.txt"}));
  EXPECT_EQ(1, run_.counters().uniqueLevels);
  EXPECT_EQ(2, run_.counters().duplicateLevels);
}

TEST_F(CollectionRunTest, NamedFilesMeetTheCollectionAndTheirOwnLevelsOnly) {
  Write("Collections/a.txt", kRoom);
  Walk("Collections");
  settings_.namedPass = true;
  run_.BeginPass(settings_);
  Write("named/x.txt", Join(Join(kOther, kMirrored), kOther));
  Write("named/y.txt", kOther);
  const RecordingReport& report = Walk("named");
  EXPECT_EQ(report.files, (Events{"file " + Walked("named/x.txt") + ": 3 levels",
                                  "file " + Walked("named/y.txt") + ": 1 levels"}));
  EXPECT_EQ(report.levels, (Events{"level 1: unique", "level 2: dup(1) == 1 (1-6) from a.txt",
                                   "level 3: dup(2) == 1 (1-4) own file", "level 1: unique"}));
  EXPECT_EQ(1u, run_.allEntries().Count());  // the named pass enters nothing there
  EXPECT_EQ(2, run_.counters().uniqueLevels);
  EXPECT_EQ(2, run_.counters().duplicateLevels);
}

// Each pass runs with the settings it began with, whatever becomes of the
// record they were taken from, and counts from zero; the report hears them.
TEST_F(CollectionRunTest, EachPassRunsWithItsOwnSettingsAndCountsAfresh) {
  struct PassReport : RecordingReport {
    void PassBegins(const SearchSettings& settings) override {
      passes.push_back(settings.reportDuplicates ? "duplicates" : "no duplicates");
    }
    Events passes;
  } report;
  CollectionRun run(settings_, nullptr, &report);
  Write("x.txt", Join(kRoom, kRoom));
  settings_.namedPass = true;
  run.BeginPass(settings_);
  settings_.reportDuplicates = false;  // for the next pass
  run.ProcessPath("x.txt");
  EXPECT_EQ(report.levels, (Events{"level 1: unique", "level 2: dup(1) == 1 (1-6) own file"}));
  EXPECT_EQ(1, run.counters().duplicateLevels);
  report.Clear();
  run.BeginPass(settings_);
  run.ProcessPath("x.txt");
  EXPECT_EQ(report.levels, (Events{"level 1: unique"}));
  EXPECT_EQ(2, run.counters().totalLevels);
  EXPECT_EQ(1, run.counters().uniqueLevels);
  EXPECT_EQ(0, run.counters().duplicateLevels);
  EXPECT_EQ(report.passes, (Events{"duplicates", "no duplicates"}));
}

// Each walk lists its files with their bytes before any is read; each
// file's reading then tells the bytes it was listed with.
TEST_F(CollectionRunTest, AWalkListsItsFilesAndTheirBytesFirst) {
  struct SizeReport : RecordingReport {
    void FilesListed(uint32_t files, int64_t bytes) override {
      said.push_back("listed " + std::to_string(files) + " files, " + std::to_string(bytes));
    }
    void FileRead(const SourceFile& file, const FileReading& reading) override {
      said.push_back(std::string("read ") + file.foundPath.Text() + ", " +
                     std::to_string(reading.listedBytes));
    }
    Events said;
  } report;
  Write("d/a.txt", kRoom);
  Write("d/sub/b.txt", kOther);
  const std::string a = std::to_string(std::string(kRoom).size());
  const std::string b = std::to_string(std::string(kOther).size());
  CollectionRun run(settings_, nullptr, &report);
  run.ProcessPath("d");
  run.ProcessPath("missing");
  EXPECT_EQ(report.said,
            (Events{"listed 2 files, " + std::to_string(std::stoi(a) + std::stoi(b)),
                    "read " + Walked("d/a.txt") + ", " + a,
                    "read " + Walked("d/sub/b.txt") + ", " + b, "listed 0 files, 0"}));
}

// --cross: each named file also meets the named files read before it, of
// the same argument and of earlier ones, each shown by its path as found.
TEST_F(CollectionRunTest, CrossMeetsTheNamedFilesReadBefore) {
  settings_.namedPass = true;
  settings_.crossNamedFiles = true;
  run_.BeginPass(settings_);
  Write("named/x.txt", Join(kRoom, kOther));
  Write("named/y.txt", Join(kOther, kMirrored));
  const std::string x = Walked("named/x.txt");
  EXPECT_EQ(Walk("named").levels,
            (Events{"level 1: unique", "level 2: unique", "level 1: dup(1) == 2 (8-11) from " + x,
                    "level 2: dup(2) == 1 (1-6) from " + x}));
  // The next argument meets both, the older first; with -* every match. Its
  // duplicates are numbered afresh.
  settings_.showAllMatches = true;
  run_.BeginPass(settings_);
  Write("z.txt", kOther);
  EXPECT_EQ(Walk("z.txt").levels,
            (Events{"level 1: dup(1) == 2 (8-11) from " + x,
                    "level 1: ... == 1 (1-4) from " + Walked("named/y.txt")}));
  EXPECT_EQ(0u, run_.allEntries().Count());
}

TEST_F(CollectionRunTest, LibrariesShowTheirFilesUnderTheirOwnNames) {
  settings_.checkCollection = true;
  run_.BeginPass(settings_);
  Write("libs/one/a.txt", kRoom);
  Write("two/sub/b.txt", Join(kOther, kMirrored));
  const std::vector<LibraryNames> names = NamesOfLibraries({"libs/one", "two/"});
  run_.ProcessLibrary("libs/one", names[0]);
  run_.ProcessLibrary("two/", names[1]);
  const std::string pattern = kWalkPattern;
  EXPECT_EQ(report_.walk,
            (Events{"processing libs/one", "processing libs/one" + pattern, "processing two/",
                    "processing two" + pattern, "processing " + Walked("two/sub") + pattern}));
  EXPECT_EQ(report_.levels, (Events{"level 1: unique", "level 1: unique",
                                    "level 2: dup(1) == 1 (1-6) from " + Walked("one/a.txt")}));
  ASSERT_EQ(3u, run_.allEntries().Count());
  EXPECT_EQ(Walked("two/sub/b.txt"), run_.allEntries().At(2)->DisplayPath().Text());
  EXPECT_EQ(here_ + Walked("/two/sub/b.txt"), run_.allEntries().At(2)->FullPath().Text());
  // A walk of the collection folder after them names its files as always.
  Write("Collections/c.txt", kOther);
  Walk("Collections");
  EXPECT_STREQ("c.txt", run_.allEntries().At(3)->DisplayPath().Text());
}

TEST_F(CollectionRunTest, ManMovedByCleaningIsCountedAndReportedOnce) {
  Write("Collections/a.txt", kRoom);
  Write("Collections/b.txt", kManInPocket);
  for (bool reportManMoved : {false, true}) {
    SearchSettings settings;
    settings.reportManMoved = reportManMoved;
    settings.checkCollection = true;
    CollectionRun run(settings, nullptr, &report_);
    const RecordingReport& report = Walk(&run, "Collections");
    EXPECT_EQ(2, run.counters().totalLevels);  // counted once either way
    EXPECT_EQ(2u, run.allEntries().Count());
    // The man walked out of the pocket stands where a's man stands; the
    // man-less entry that follows says nothing more.
    EXPECT_EQ(report.levels,
              (Events{"level 1: unique", "level 1: dup(1) == 1 (1-6) from a.txt"}));
    EXPECT_EQ(report.levelsDone, 2);
  }
}

TEST_F(CollectionRunTest, DumpsGetTheAbsolutePathOfTheFile) {
  Write("levels/a.txt", Join(kRoom, kRoom));
  Write("levels/n.txt", kInvalidLevels);
  struct Case {
    DumpMode dumpMode;
    const char* file;
    std::string dump;
  } cases[] = {
      // -u: only the unique first level, with the lines up to the next.
      {DumpMode::kUnique, "levels/a.txt",
       "\xEF\xBB\xBF\r\n" + here_ + kWalkSeparator + "levels/a.txt (1 -6)\r\n\r\n" +
           "#######\r\n#     #\r\n# $.  #\r\n#     #\r\n#    @#\r\n#######\r\n\r\n\r\n\r\n"},
      // -L: every level as it comes, the one without a man included.
      {DumpMode::kAll, "levels/n.txt",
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
    std::string dumpPath = std::string("dump") + std::to_string(int(c.dumpMode)) + ".txt";
    {
      DumpLines dump(dumpPath.c_str(), &report_);
      ASSERT_TRUE(dump.ready);
      SearchSettings settings;
      settings.dumpMode = c.dumpMode;
      settings.includeInvalid = true;
      settings.checkCollection = true;
      CollectionRun run(settings, &dump, &report_);
      Walk(&run, c.file);
    }
    EXPECT_EQ(c.dump, ReadFile(dumpPath)) << "dump mode " << int(c.dumpMode);
  }
}

// ---- threads ---------------------------------------------------------------

// Files read and examined ahead are said as if read in turn: the same events
// and pictures for any number of threads, over several files and folders,
// a missing path, and settings that change between two walks (the pictures
// and -m of the second walk are its own).
TEST_F(CollectionRunTest, ThreadCountChangesNothingThatIsSaid) {
  const char* const kinds[] = {kRoom, kMirrored, kManElsewhere, kManInPocket, kOther};
  for (int i = 0; i < 12; ++i) {
    const std::string folder = i % 3 == 0 ? "Collections/sub/" : "Collections/";
    Write(folder + "f" + std::to_string(i) + ".txt",
          Join(kinds[i % 5], kinds[(i + 2) % 5]) + (i == 4 ? kInvalidLevels : ""));
  }
  Write("named/a.txt", Join(kManInPocket, kOther));
  Write("named/b.txt", Join(kRoom, kManInPocket));
  auto said = [this](int threads) {
    SearchSettings settings;
    settings.checkCollection = true;
    settings.cleanedPrint = Picture::kPlain;
    RecordingReport report;
    CollectionRun run(settings, nullptr, &report, threads);
    run.ProcessPath("Collections");
    settings.namedPass = true;
    settings.reportManMoved = true;
    settings.cleanedPrint = Picture::kNone;
    settings.normalizedPrint = Picture::kAddedWallsMarked;
    run.BeginPass(settings);
    run.ProcessPath("missing");
    run.ProcessPath("named");
    return Join(testing::PrintToString(report.events), report.pictures);
  };
  const std::string oneThread = said(1);
  EXPECT_NE(oneThread.find("##"), std::string::npos) << "-m said its line";
  for (int threads : {2, 4}) EXPECT_EQ(said(threads), oneThread) << threads << " threads";
}

// ---- the dump holds what was judged ----------------------------------------

// A report that changes the level files once the run has read them, when
// their reading is said: a.txt is removed, b.txt rewritten.
class ChangingReport : public RecordingReport {
 public:
  void FileRead(const SourceFile& file, const FileReading& reading) override {
    RecordingReport::FileRead(file, reading);
    const std::string path = file.foundPath.Text();
    if (!change) return;
    if (EndsWith(path, "a.txt")) {
      EXPECT_TRUE(test_support::RemoveFile(path));
    }
    if (EndsWith(path, "b.txt")) WriteFile(path, "rewritten\n");
  }
  bool change = false;

 private:
  static bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  }
};

// Files are read ahead of the dump: whatever becomes of them after that,
// every dump mode copies the lines that were read and judged.
TEST_F(CollectionRunTest, TheDumpHoldsTheLevelsAsReadWhenTheirFilesChangeDuringTheRun) {
  auto dumped = [this](DumpMode mode, bool change, int threads) {
    Write("Collections/a.txt", "Title: A\n" + std::string(kRoom) + "end of a\n");
    Write("Collections/b.txt", Join(kOther, kMirrored) + "end of b\n");
    const std::string dumpPath = "dump.txt";
    test_support::RemoveFile(dumpPath);
    {
      ChangingReport report;
      report.change = change;
      DumpLines dump(dumpPath.c_str(), &report);
      EXPECT_TRUE(dump.ready);
      SearchSettings settings;
      settings.dumpMode = mode;
      settings.checkCollection = true;
      CollectionRun run(settings, &dump, &report, threads);
      run.ProcessPath("Collections");
    }
    return ReadFile(dumpPath);
  };
  const struct {
    DumpMode mode;
    std::vector<std::string> held;  // lines the dump must hold
  } cases[] = {
      {DumpMode::kUnique, {"#    @#", "end of a", "#@ $.#"}},
      {DumpMode::kUniquePreceded, {"Title: A", "#    @#", "#@ $.#"}},
      {DumpMode::kAll, {"#    @#", "end of a", "#@    #", "end of b"}},
      // b.txt's second level matches a.txt's level: a.txt's lines are copied.
      {DumpMode::kMatched, {"#    @#"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const std::string unchanged = dumped(c.mode, false, 1);
    for (const std::string& line : c.held) {
      EXPECT_NE(unchanged.find(line + "\r\n"), std::string::npos) << line;
    }
    EXPECT_EQ(unchanged.find("rewritten"), std::string::npos);
    EXPECT_EQ(dumped(c.mode, true, 2), unchanged);
  }
}

}  // namespace
