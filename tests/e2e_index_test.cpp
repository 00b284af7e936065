// The library index (--index) end to end: every run with it prints, byte
// for byte, what the same run without it prints, whether the index is made,
// used, or partly stale (library files changed, added, removed, renamed),
// made under other settings, damaged in any way, not writable, or used by
// two runs at once; and --exit-code tells scripts whether the named files
// hold a duplicate.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e_fixture.h"

namespace e2e {
namespace {

using test_support::ProgramResult;

const char kIndexDamaged[] = "Index <idx> is damaged: rebuilt\n";

class IndexTest : public E2eTest {
 protected:
  void SetUp() override {
    Write("lib/a.txt", std::string(kRoom) + "\n" + kHall);
    Write("lib/sub/b.txt", std::string("Title: split\n") + kSplit + "\n" + kNoMan + "\n" +
                               kTwoTargets);
    Write("lib/c.txt", kOpen);
    Write("new.txt", std::string(kRoomTurned) + "\n" + kHallPillar + "\n" + kSplitOther);
  }

  // The run without the index, with it, and with it once more (the index
  // then used as the first run left it): all three alike.
  void ExpectSameWithIndex(const std::vector<std::string>& args, const char* step) {
    SCOPED_TRACE(step);
    std::string files;
    const ProgramResult without = RunWithFiles(args, &files);
    for (int run = 0; run < 2; ++run) {
      std::string filesWith;
      ExpectSame(RunWithFiles(WithIndex(args), &filesWith), without);
      EXPECT_EQ(filesWith, files);
    }
  }
  // A run, and in *files what it wrote into the JSON report's file and the
  // dump file (out.json, unique.txt), which go before it.
  ProgramResult RunWithFiles(const std::vector<std::string>& args, std::string* files) {
    test_support::RemoveFile(File("out.json"));
    test_support::RemoveFile(File("unique.txt"));
    const ProgramResult result = Run(args);
    *files = test_support::ReadFile(File("out.json")) + "|" +
             test_support::ReadFile(File("unique.txt"));
    return result;
  }
  static std::vector<std::string> WithIndex(std::vector<std::string> args) {
    args.insert(args.begin(), "--index=idx");
    return args;
  }
  static void ExpectSame(const ProgramResult& with, const ProgramResult& without,
                         const std::string& errBefore = "") {
    EXPECT_EQ(with.out, without.out);
    EXPECT_EQ(with.err, errBefore.empty() ? without.err : InsertedAfterCollection(without.err, errBefore));
    EXPECT_EQ(with.exitCode, without.exitCode);
  }
  // err with line put right after the collection pass's separator.
  static std::string InsertedAfterCollection(const std::string& err, const std::string& line) {
    const std::string separator = test_support::AsPrinted("-------\n");
    const size_t at = err.find(separator);
    if (at == std::string::npos) return err + line;
    return err.substr(0, at + separator.size()) + test_support::AsPrinted(line) +
           err.substr(at + separator.size());
  }
  std::string Index() const { return test_support::ReadFile(File("idx")); }

  const std::vector<std::string> args_ = {"--library=lib", "-*", "new.txt"};
};

TEST_F(IndexTest, MadeThenUsedWithTheSameOutput) {
  ExpectSameWithIndex(args_, "text");
  ExpectSameWithIndex({"--library=lib", "--json=out.json", "-m", "new.txt"}, "json");
  ExpectSameWithIndex({"--library=lib", "-lunique.txt", "new.txt"}, "dump of the matches");
  EXPECT_EQ(Index().substr(0, 8), "SOKOTWIX");
}

// An unchanged file is taken from the index, not read: a file whose text
// changes while its size and time stay is still said as it was indexed.
TEST_F(IndexTest, AnUnchangedFileIsNotReadAgain) {
  const ProgramResult before = Run(WithIndex(args_));
  ASSERT_TRUE(test_support::SetModifiedTime(File("lib/c.txt"), 1000000000));
  const ProgramResult indexed = Run(WithIndex(args_));
  std::string same = kOpen;
  same[same.find('@')] = ' ';
  same[same.find('$')] = '@';  // no box: a box != target level no longer
  Write("lib/c.txt", same);
  ASSERT_TRUE(test_support::SetModifiedTime(File("lib/c.txt"), 1000000000));
  ExpectSame(Run(WithIndex(args_)), indexed);
  EXPECT_NE(Run(args_).out, indexed.out);
}

struct LibraryChange {
  const char* name;
  std::function<void()> apply;
};

TEST_F(IndexTest, ChangedAddedRemovedAndRenamedFilesAreReadAgain) {
  const LibraryChange changes[] = {
      {"content and size", [this] { Write("lib/a.txt", kHallPillar); }},
      {"same size, other time",
       [this] {
         std::string room = kRoom;
         room[room.find('@')] = ' ';
         room[room.find("   #")] = '@';
         Write("lib/a.txt", room + "\n" + kHall);
         test_support::SetModifiedTime(File("lib/a.txt"), 1200000000);
       }},
      {"added", [this] { Write("lib/d.txt", kSplitOther); }},
      {"removed", [this] { test_support::RemoveFile(File("lib/c.txt")); }},
      {"renamed",
       [this] {
         const std::string text = test_support::ReadFile(File("lib/sub/b.txt"));
         test_support::RemoveFile(File("lib/sub/b.txt"));
         Write("lib/e.txt", text);
       }},
  };
  ExpectSameWithIndex(args_, "first");
  for (const LibraryChange& change : changes) {
    change.apply();
    ExpectSameWithIndex(args_, change.name);
  }
}

TEST_F(IndexTest, OtherSettingsOnTheSameIndex) {
  const std::vector<std::vector<std::string>> runs = {
      args_,
      {"--library=lib", "-m", "-*", "new.txt"},
      {"--library=lib", "-E", "new.txt"},
      {"--library=lib", "-T1", "new.txt"},
      {"--library=lib", "-c", "-uunique.txt", "new.txt"},
      args_,
  };
  for (const std::vector<std::string>& run : runs) {
    std::string files, filesWith;
    const ProgramResult without = RunWithFiles(run, &files);
    ExpectSame(RunWithFiles(WithIndex(run), &filesWith), without);
    EXPECT_EQ(filesWith, files);
  }
}

struct Damage {
  const char* name;
  std::function<std::string(const std::string&)> of;
};

TEST_F(IndexTest, DamagedIndexIsSaidOnceAndRebuilt) {
  const Damage damages[] = {
      {"truncated", [](const std::string& whole) { return whole.substr(0, whole.size() / 2); }},
      {"cut by one byte",
       [](const std::string& whole) { return whole.substr(0, whole.size() - 1); }},
      {"flipped byte in a section",
       [](const std::string& whole) {
         std::string flipped = whole;
         flipped[whole.size() - 20] = static_cast<char>(flipped[whole.size() - 20] ^ 0x10);
         return flipped;
       }},
      {"flipped byte in the settings",
       [](const std::string& whole) {
         std::string flipped = whole;
         flipped[24] = static_cast<char>(flipped[24] ^ 0x01);
         return flipped;
       }},
      {"wrong magic", [](const std::string& whole) { return "SOKOTWIY" + whole.substr(8); }},
      {"zero length", [](const std::string&) { return std::string(); }},
      {"another file", [](const std::string&) { return std::string(kRoom); }},
  };
  const ProgramResult without = Run(args_);
  ExpectSame(Run(WithIndex(args_)), without);
  const std::string whole = Index();
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    Write("idx", damage.of(whole));
    ExpectSame(Run(WithIndex(args_)), without, kIndexDamaged);
    ExpectSame(Run(WithIndex(args_)), without);  // whole again
  }
}

TEST_F(IndexTest, IndexThatCannotBeWrittenIsSaidAndTheReportStaysRight) {
  Write("afile", "not a folder\n");
  std::vector<std::string> args = args_;
  args.insert(args.begin(), "--index=afile/idx");
  const ProgramResult without = Run(args_);
  const ProgramResult with = Run(args);
  EXPECT_EQ(with.out, without.out);
  EXPECT_EQ(with.err, InsertedAfterCollection(without.err, "Can not create <afile/idx>!\n"));
  EXPECT_EQ(with.exitCode, 1);
}

TEST_F(IndexTest, ReadOnlyFolderOfTheIndex) {
  ASSERT_TRUE(test_support::MakeFolder(File("ro")));
  Run({"--library=lib", "--index=ro/idx", "new.txt"});
  const std::string made = test_support::ReadFile(File("ro/idx"));
  if (!test_support::MakeReadOnly(File("ro"))) {
    GTEST_SKIP() << "this user can write into a read-only folder";
  }
  Write("lib/d.txt", kSplitOther);  // a change: the index must be written
  const std::vector<std::string> args = {"--library=lib", "--index=ro/idx", "new.txt"};
  const ProgramResult without = Run({"--library=lib", "new.txt"});
  const ProgramResult with = Run(args);
  test_support::MakeWritable(File("ro"));
  EXPECT_EQ(with.out, without.out);
  EXPECT_EQ(with.err, InsertedAfterCollection(without.err, "Can not create <ro/idx>!\n"));
  EXPECT_EQ(with.exitCode, 1);
  EXPECT_EQ(test_support::ReadFile(File("ro/idx")), made);  // the old one, whole
}

TEST_F(IndexTest, TwoRunsAtOnceBothRightAndTheIndexWhole) {
  for (int k = 0; k < 20; ++k) {
    Write("lib/many/f" + std::to_string(k) + ".txt", std::string(kHall) + "\n" + kRoomBoxMoved);
  }
  const ProgramResult without = Run(args_);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    if (round == 1) Write("lib/a.txt", kHallPillar);
    ProgramResult first, second;
    std::thread other([&] { first = Run(WithIndex(args_)); });
    second = Run(WithIndex(args_));
    other.join();
    const ProgramResult now = Run(args_);
    ExpectSame(first, now);
    ExpectSame(second, now);
    ExpectSame(Run(WithIndex(args_)), now);  // no damage said: the index is whole
  }
  (void)without;
}

struct ExitCase {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
};

TEST_F(IndexTest, ExitCodeForScripts) {
  Write("unique.txt", kHallPillar);
  Write("dump.txt", "not empty\n");
  const ExitCase cases[] = {
      {"a duplicate", {"--library=lib", "--exit-code", "new.txt"}, 2},
      {"a duplicate, any marker", {"--library=lib", "--exit-code", "-m", "new.txt"}, 2},
      {"none", {"--library=lib", "--exit-code", "unique.txt"}, 0},
      {"an error", {"--library=lib", "--exit-code", "-udump.txt", "new.txt"}, 1},
      {"without the option", {"--library=lib", "new.txt"}, 0},
      {"with the index", {"--library=lib", "--index=idx", "--exit-code", "new.txt"}, 2},
  };
  for (const ExitCase& c : cases) {
    EXPECT_EQ(Run(c.args).exitCode, c.exitCode) << c.name;
  }
}

// The other level formats keep what the file's reading said: an SLC file's
// format (JSON) and, where it is malformed, the line on standard error that
// says where its reading stopped, also when the file comes from the index.
TEST_F(IndexTest, OtherFormatsAreSaidAsTheirReadingSaidThem) {
  Write("lib/d.slc",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SokobanLevels><LevelCollection>\n"
        "<Level Id=\"room\" Copyright=\"Ann\">\n<L>#####</L>\n<L>#   #</L>\n"
        "<L>#@$.#</L>\n<L>#   #</L>\n<L>#####</L>\n</Level>\n</LevelCollection>\n"
        "</SokobanLevels>\n");
  Write("lib/e.txt", "5#|#3-#|#@$.#|#3-#|5#\n");
  ExpectSameWithIndex({"--library=lib", "--json=out.json", "new.txt"}, "well formed");
#ifndef _WIN32  // Wine's XML reader does not come back from a malformed file
  Write("lib/f.slc",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SokobanLevels><LevelCollection>\n"
        "<Level Id=\"hall\">\n<L>#####</L>\n</Lx>\n");
  const ProgramResult malformed = Run({"--library=lib", "new.txt"});
  EXPECT_NE(malformed.err.find("f.slc: XML error at line"), std::string::npos) << malformed.err;
  ExpectSameWithIndex({"--library=lib", "--json=out.json", "new.txt"}, "malformed");
#endif
}

}  // namespace
}  // namespace e2e
