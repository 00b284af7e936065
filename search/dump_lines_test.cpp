// Tests of the dump file writer on real files: creating or refusing the
// dump file, FIFOs and devices, line ends, blank-line runs in copied text,
// and write failures.
#include "search/dump_lines.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/folder_listing.h"
#include "gtest/gtest.h"
#include "tests/recording_report.h"
#include "tests/test_support.h"

namespace {

using test_support::ReadFile;
using test_support::ScratchFolder;
using test_support::WriteFile;

// What every dump file starts with: the byte-order mark and one line end.
const std::string kHead = "\xEF\xBB\xBF\r\n";

class DumpLinesFileTest : public ::testing::Test {
 protected:
  ScratchFolder folder_;
  RecordingReport report_;
};

using Events = std::vector<std::string>;

TEST_F(DumpLinesFileTest, NewFileStartsWithByteOrderMarkAndLineEnd) {
  std::string path = folder_.File("dump.txt");
  {
    DumpLines dump(path.c_str(), &report_);
    EXPECT_TRUE(dump.ready);
    EXPECT_FALSE(dump.WriteFailed());
  }
  EXPECT_EQ(report_.events, Events());
  EXPECT_EQ(ReadFile(path), kHead);
}

TEST_F(DumpLinesFileTest, ExistingEmptyFileIsUsed) {
  std::string path = folder_.File("empty.txt");
  WriteFile(path, "");
  {
    DumpLines dump(path.c_str(), &report_);
    EXPECT_TRUE(dump.ready);
    dump.WriteLine(VString("x"));
  }
  EXPECT_EQ(report_.events, Events());
  EXPECT_EQ(ReadFile(path), kHead + "x\r\n");
}

TEST_F(DumpLinesFileTest, FileWithContentIsRefusedAndLeftUntouched) {
  std::string path = folder_.File("full.txt");
  WriteFile(path, "precious\n");
  {
    DumpLines dump(path.c_str(), &report_);
    EXPECT_FALSE(dump.ready);
    EXPECT_FALSE(dump.OutputIdentity().valid);
  }
  EXPECT_EQ(report_.events, Events{"dump file " + path + ": not empty"});
  EXPECT_EQ(ReadFile(path), "precious\n");
}

TEST_F(DumpLinesFileTest, PathInMissingFolderCannotBeCreated) {
  std::string path = folder_.File("missing/dump.txt");
  {
    DumpLines dump(path.c_str(), &report_);
    EXPECT_FALSE(dump.ready);
  }
  EXPECT_EQ(report_.events, Events{"dump file " + path + ": can't create"});
  EXPECT_FALSE(test_support::FileExists(path));
}

TEST_F(DumpLinesFileTest, OutputIdentityIsThatOfTheDumpFile) {
  std::string path = folder_.File("dump.txt");
  DumpLines dump(path.c_str(), &report_);
  ASSERT_TRUE(dump.ready);
  FolderListing listing;
  ASSERT_TRUE(ListFolderEntries(path.c_str(), &listing));
  platform::FileIdentity identity = dump.OutputIdentity();
  EXPECT_TRUE(identity.valid);
  EXPECT_TRUE(identity == listing.entries[0].identity);
  ASSERT_TRUE(ListFolderEntries(folder_.path().c_str(), &listing));
  EXPECT_FALSE(identity == listing.entries[0].identity);
}

#ifndef _WIN32
// FIFOs and devices: POSIX only.

// Constructs a DumpLines on another thread and gives up after a few
// seconds; a construction that blocks is unblocked by opening the FIFO's
// other end so that the test can end.
std::unique_ptr<DumpLines> ConstructWithoutHanging(const std::string& path, RunReport* report,
                                                   bool* blocked) {
  auto pending = std::async(std::launch::async, [path, report] {
    return std::make_unique<DumpLines>(path.c_str(), report);
  });
  *blocked = pending.wait_for(std::chrono::seconds(5)) != std::future_status::ready;
  int unblocker = -1;
  if (*blocked) unblocker = open(path.c_str(), O_RDWR | O_NONBLOCK);
  std::unique_ptr<DumpLines> dump = pending.get();
  if (unblocker >= 0) close(unblocker);
  return dump;
}

TEST_F(DumpLinesFileTest, FifoWithoutReaderDoesNotBlock) {
  std::string path = folder_.File("pipe");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  bool blocked = false;
  std::unique_ptr<DumpLines> dump = ConstructWithoutHanging(path, &report_, &blocked);
  EXPECT_FALSE(blocked);
  // Nobody reads the FIFO: there is nowhere to write to.
  EXPECT_FALSE(dump->ready);
  EXPECT_EQ(report_.events, Events{"dump file " + path + ": can't create"});
}

TEST_F(DumpLinesFileTest, FifoWithReaderCountsAsEmptyAndReceivesTheDump) {
  std::string path = folder_.File("pipe");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  bool blocked = false;
  std::unique_ptr<DumpLines> dump = ConstructWithoutHanging(path, &report_, &blocked);
  EXPECT_FALSE(blocked);
  EXPECT_TRUE(dump->ready);
  dump.reset();
  char buffer[16];
  ssize_t got = read(reader, buffer, sizeof buffer);
  close(reader);
  ASSERT_GT(got, 0);
  EXPECT_EQ(std::string(buffer, static_cast<size_t>(got)), kHead);
}

TEST_F(DumpLinesFileTest, FifoWritesWaitForASlowReader) {
  std::string path = folder_.File("pipe");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  bool blocked = false;
  std::unique_ptr<DumpLines> dump = ConstructWithoutHanging(path, &report_, &blocked);
  ASSERT_TRUE(dump->ready);
  fcntl(reader, F_SETFL, 0);  // the reader waits for data from here on
  auto drained = std::async(std::launch::async, [reader] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    size_t total = 0;
    char buffer[4096];
    ssize_t got;
    while ((got = read(reader, buffer, sizeof buffer)) > 0) total += static_cast<size_t>(got);
    return total;
  });
  // Far more than a pipe holds, written before the reader starts reading.
  const std::string line(1000, 'x');
  for (int k = 0; k < 300; ++k) dump->WriteLine(VString(line.c_str()));
  EXPECT_FALSE(dump->WriteFailed());
  dump.reset();  // closes the writing end: the reader sees the end
  EXPECT_EQ(drained.get(), kHead.size() + 300 * (line.size() + 2));
  close(reader);
}

TEST(DumpLinesWriteFailure, IsReportedOnceAndRemembered) {
  const char* path = "/dev/full";
  if (access(path, W_OK) != 0) GTEST_SKIP() << "no /dev/full on this system";
  RecordingReport report;
  {
    DumpLines dump(path, &report);
    EXPECT_TRUE(dump.ready);  // it opens; only its writes fail
    EXPECT_TRUE(dump.WriteFailed());
    dump.WriteHeader(VString("header"));
    dump.WriteLine(VString("line"));
    dump.WriteLineEnds(2);
    EXPECT_TRUE(dump.WriteFailed());
  }
  EXPECT_EQ(report.events, Events{"dump file /dev/full: can't write"});
}

// Levels are held back and written whole: whatever the file holds while
// the dump goes on ends where a level ends, and each write adds at most
// 64 KiB. Only a level larger than that is written in parts.
TEST_F(DumpLinesFileTest, WritesWholeLevelsAtATime) {
  const size_t kBuffer = 64 * 1024;
  struct LevelSize {
    int lines;
    size_t lineLength;
  };
  // Small levels, then one larger than the buffer, then small ones again.
  std::vector<LevelSize> levels(150, LevelSize{20, 30});
  levels.push_back({100, 1000});
  levels.insert(levels.end(), 150, LevelSize{20, 30});
  const size_t huge = 150;

  std::string path = folder_.File("dump.txt");
  std::string expected = kHead;
  std::vector<size_t> levelEnds = {expected.size()};
  std::vector<size_t> seen;  // file sizes seen after each line
  {
    DumpLines dump(path.c_str(), &report_);
    ASSERT_TRUE(dump.ready);
    for (size_t k = 0; k < levels.size(); ++k) {
      const std::string header = "level " + std::to_string(k);
      dump.WriteHeader(VString(header.c_str()));
      expected += header + "\r\n\r\n";
      for (int n = 0; n < levels[k].lines; ++n) {
        const std::string line(levels[k].lineLength, static_cast<char>('a' + n % 26));
        dump.WriteLine(VString(line.c_str()));
        expected += line + "\r\n";
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        seen.push_back(static_cast<size_t>(st.st_size));
      }
      dump.WriteLineEnds(2);
      expected += "\r\n\r\n";
      levelEnds.push_back(expected.size());
    }
    EXPECT_EQ(ReadFile(path), expected.substr(0, seen.back()));
  }
  EXPECT_EQ(ReadFile(path), expected);
  // Nothing is written while the first levels fill the buffer.
  EXPECT_EQ(seen.front(), kHead.size());
  size_t before = kHead.size();
  for (size_t size : seen) {
    EXPECT_LE(size - before, kBuffer);
    const bool inHugeLevel = size > levelEnds[huge] && size < levelEnds[huge + 1];
    if (!inHugeLevel) {
      EXPECT_NE(std::find(levelEnds.begin(), levelEnds.end(), size), levelEnds.end())
          << "the file ends inside a level at byte " << size;
    }
    before = size;
  }
  EXPECT_GT(before, levelEnds[huge + 1]);  // the large level went out
}
#endif

TEST_F(DumpLinesFileTest, WriteLineAndHeaderEndLines) {
  std::string path = folder_.File("dump.txt");
  {
    DumpLines dump(path.c_str(), &report_);
    ASSERT_TRUE(dump.ready);
    dump.WriteHeader(VString("head"));
    dump.WriteLine(VString());
    dump.WriteLine(VString("a\0b", 3));  // a NUL byte is written like any other
    dump.WriteLineEnds(2);
  }
  EXPECT_EQ(ReadFile(path), kHead + "head\r\n\r\n\r\n" + std::string("a\0b\r\n", 5) + "\r\n\r\n");
}

TEST_F(DumpLinesFileTest, CopiesTextWithItsOwnLineEnds) {
  struct CopyCase {
    const char* name;
    std::vector<std::string> texts;  // one CopyText call each
    std::string expected;            // the dump after its byte-order mark line
  };
  const std::vector<CopyCase> cases = {
      {"every line gets CR LF", {"ab\ncd\n"}, "ab\r\ncd\r\n"},
      {"blank-line run becomes one empty line", {"a\n\n\n\n\t\t\n  \nb\n"},
       "a\r\n\r\nb\r\n"},
      {"a run at the start and at the end", {"\n \na\n\n\n"}, "\r\na\r\n\r\n"},
      {"leading blanks kept", {"  ####\n  #@.#\n"}, "  ####\r\n  #@.#\r\n"},
      {"a NUL byte is text", {std::string("a\0b\n", 4)}, std::string("a\0b\r\n", 5)},
      {"each text starts its own blank run", {"a\n\n", "\nb\n"}, "a\r\n\r\n\r\nb\r\n"},
      {"an empty text writes nothing", {""}, ""},
      {"a last line without its end is copied", {"a\nb"}, "a\r\nb\r\n"},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    std::string dumpPath = folder.File("dump.txt");
    {
      DumpLines dump(dumpPath.c_str(), &report_);
      ASSERT_TRUE(dump.ready);
      for (const std::string& text : c.texts) dump.CopyText(text);
      EXPECT_FALSE(dump.WriteFailed());
    }
    EXPECT_EQ(ReadFile(dumpPath), kHead + c.expected);
  }
}

}  // namespace
