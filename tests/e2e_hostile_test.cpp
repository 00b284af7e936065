// End-to-end tests of the built program on input nobody drew by hand: empty
// files, broken UTF-16, lines of megabytes, levels of tens of thousands of
// rows or columns, files and folders it may not read, and dump files it
// cannot create or write. Every run must end on its own with a clear
// message and the exit code the program documents; none may crash.
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/program_run.h"
#include "tests/test_support.h"

namespace {

using test_support::ProgramResult;

const char kSmallLevel[] = "#####\n#@$.#\n#####\n";
const char kSmallLevelUnique[] = "  ***    1 (    1 -    3) is unique\n";

std::string Utf16Le(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::string Utf16Be(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit >> 8));
    bytes.push_back(static_cast<char>(unit & 0xFF));
  }
  return bytes;
}

std::string WithoutLastByte(const std::string& bytes) {
  return bytes.substr(0, bytes.size() - 1);
}

const char kLeMark[] = "\xFF\xFE";
const char kBeMark[] = "\xFE\xFF";

// What one named file with the given totals line prints after the banner.
std::string ReadingLines(const std::string& name, const std::string& levelLines,
                         int levels, int total) {
  return "Reading " + name + " (" + std::to_string(levels) + " levels)\n" + levelLines +
         "\nTotal number of levels in " + name + ": " + std::to_string(total) + "\n";
}

// The dump file of -u with one dumped level: the byte-order mark, the
// header with the file's absolute path and line range, an empty line, the
// copied lines and two empty lines, every line ending in CR LF.
std::string UniqueDump(const std::string& fullPath, int first, int last,
                       const std::vector<std::string>& lines) {
  std::string dump = "\xEF\xBB\xBF\r\n" + fullPath + " (" + std::to_string(first) + " -" +
                     std::to_string(last) + ")\r\n\r\n";
  for (const std::string& line : lines) dump += line + "\r\n";
  return dump + "\r\n\r\n";
}

class HostileInputTest : public testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) {
    test_support::WriteFile(folder_.File(name), bytes);
  }
  ProgramResult Run(const std::vector<std::string>& args) {
    return test_support::RunProgram(args, folder_.path());
  }
  // A file of the folder as the program sees it from inside (symbolic
  // links resolved), for the absolute paths in dump headers.
  std::string FullPath(const std::string& name) const {
    return test_support::RealPath(folder_.path()) + test_support::kWalkSeparator + name;
  }
  void Expect(const ProgramResult& result, const std::string& out, const std::string& err,
              int exitCode) {
    EXPECT_EQ(result.out, test_support::AsPrinted(test_support::Banner() + out));
    EXPECT_EQ(result.err, test_support::AsPrinted(err));
    EXPECT_EQ(result.exitCode, exitCode);
  }

  test_support::ScratchFolder folder_;
};

// ---------------------------------------------------------------------------
// Files without any level.

struct EmptyCase {
  const char* name;
  std::string bytes;
};

// The case's name where a failing test names its parameter.
void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

class NoLevelFileTest : public HostileInputTest,
                        public testing::WithParamInterface<EmptyCase> {};

TEST_P(NoLevelFileTest, ReadsAsAFileWithoutLevels) {
  Write("f.txt", GetParam().bytes);
  Expect(Run({"-c!", "f.txt"}), ReadingLines("f.txt", "", 0, 0), "Processing f.txt\n", 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, NoLevelFileTest,
    testing::Values(EmptyCase{"Empty", ""}, EmptyCase{"LineFeeds", "\n\n\n\n"},
                    EmptyCase{"MixedLineEnds", "\r\n\r\r\n\n\r"},
                    EmptyCase{"Utf16MarkOnly", kLeMark},
                    EmptyCase{"Utf16LineEndsOnly", kBeMark + Utf16Be(u"\r\n\n\r")},
                    EmptyCase{"Utf8MarkOnly", "\xEF\xBB\xBF"},
                    EmptyCase{"HalfAUtf16Mark", "\xFF"}),
    [](const testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Broken UTF-16: an odd number of bytes, and surrogates without their
// partner. The level still reads; the broken unit is dropped (a lone byte
// at the end) or becomes U+FFFD (EF BF BD) in the copied lines.

struct Utf16Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> dumped;  // the lines -u copies
};

// The case's name where a failing test names its parameter.
void PrintTo(const Utf16Case& c, std::ostream* os) { *os << c.name; }

class BrokenUtf16Test : public HostileInputTest,
                        public testing::WithParamInterface<Utf16Case> {};

TEST_P(BrokenUtf16Test, LevelReadsAndTheDumpHoldsValidUtf8) {
  const Utf16Case& c = GetParam();
  Write("f.txt", c.bytes);
  Expect(Run({"-c!", "-udump.txt", "f.txt"}), ReadingLines("f.txt", kSmallLevelUnique, 1, 1),
         "Processing f.txt\n", 0);
  EXPECT_EQ(test_support::ReadFile(folder_.File("dump.txt")),
            UniqueDump(FullPath("f.txt"), 1, 3, c.dumped));
}

const std::vector<std::string> kRows = {"#####", "#@$.#", "#####"};

std::vector<std::string> RowsAnd(const std::vector<std::string>& more) {
  std::vector<std::string> lines = kRows;
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenUtf16Test,
    testing::Values(
        // A stray byte after the last line end: one more, empty line.
        Utf16Case{"OddByteAfterTheLastLine", kLeMark + Utf16Le(u"#####\n#@$.#\n#####\n") + "#",
                  RowsAnd({""})},
        // The last line lacks half of its last unit.
        Utf16Case{"OddByteInTheLastLine",
                  WithoutLastByte(kBeMark + Utf16Be(u"#####\n#@$.#\n#####\nTitle: ab")),
                  RowsAnd({"Title: a"})},
        Utf16Case{"LoneHighSurrogate",
                  kLeMark + Utf16Le(u"#####\n#@$.#\n#####\nTitle: a\xD800" u"b\n"),
                  RowsAnd({"Title: a\xEF\xBF\xBD" "b"})},
        Utf16Case{"LoneLowSurrogate",
                  kBeMark + Utf16Be(u"#####\n#@$.#\n#####\nTitle: \xDC00\xDC01\n"),
                  RowsAnd({"Title: \xEF\xBF\xBD\xEF\xBF\xBD"})},
        // A pair cut off by the end of the file.
        Utf16Case{"HighSurrogateAtTheEnd",
                  kLeMark + Utf16Le(u"#####\n#@$.#\n#####\nx\xD83D"), RowsAnd({"x\xEF\xBF\xBD"})},
        // Two high surrogates and then the low one: only the second pairs.
        Utf16Case{"SurrogatesOutOfOrder",
                  kLeMark + Utf16Le(u"#####\n#@$.#\n#####\n\xD83D\xD83D\xDE00\n"),
                  RowsAnd({"\xEF\xBF\xBD\xF0\x9F\x98\x80"})}),
    [](const testing::TestParamInfo<Utf16Case>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A line of several megabytes, in bytes and in UTF-16: read across many
// fills of the reader and copied whole into the dump.

TEST_F(HostileInputTest, LineOfMegabytesIsReadAndCopiedWhole) {
  const std::string longLine = std::string(5 * 1024 * 1024, 'x') + "\xF0\x9F\x98\x80";
  struct Encoding {
    const char* name;
    std::string bytes;
  };
  const std::u16string longUnits = std::u16string(5 * 1024 * 1024 / 2, u'x') + u"\xD83D\xDE00";
  const std::u16string before = u"#####\n#@$.#\n#####\n";
  const Encoding encodings[] = {
      {"bytes", kSmallLevel + longLine + "\nTitle: t\n"},
      {"UTF-16", kLeMark + Utf16Le(before + longUnits + u"\nTitle: t\n")},
  };
  for (const Encoding& encoding : encodings) {
    SCOPED_TRACE(encoding.name);
    const std::string expectedLine =
        encoding.name[0] == 'b' ? longLine : std::string(longUnits.size() - 2, 'x') + "\xF0\x9F\x98\x80";
    Write("f.txt", encoding.bytes);
    test_support::RemoveFile(folder_.File("dump.txt"));
    Expect(Run({"-c!", "-udump.txt", "f.txt"}), ReadingLines("f.txt", kSmallLevelUnique, 1, 1),
           "Processing f.txt\n", 0);
    EXPECT_TRUE(test_support::ReadFile(folder_.File("dump.txt")) ==
                UniqueDump(FullPath("f.txt"), 1, 3, RowsAnd({expectedLine, "Title: t"})))
        << "the dump differs";
  }
}

// ---------------------------------------------------------------------------
// Levels of tens of thousands of rows or columns are played through; one
// whose grid would be too large is named and passed over, and the run goes
// on with the next level.

struct HugeCase {
  const char* name;
  std::string text;
  std::string out;
};

// The case's name where a failing test names its parameter.
void PrintTo(const HugeCase& c, std::ostream* os) { *os << c.name; }

std::string Repeat(const std::string& text, int n) {
  std::string all;
  all.reserve(text.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) all += text;
  return all;
}

class HugeLevelTest : public HostileInputTest, public testing::WithParamInterface<HugeCase> {};

TEST_P(HugeLevelTest, IsHandledOrReported) {
  Write("f.txt", GetParam().text);
  Expect(Run({"-c!", "f.txt"}), GetParam().out, "Processing f.txt\n", 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HugeLevelTest,
    testing::Values(
        // A corridor of 49 997 cells, a dead end filled back to the man.
        HugeCase{"FiftyThousandColumns",
                 std::string(50000, '#') + "\n#@" + std::string(49997, ' ') + "#\n" +
                     std::string(50000, '#') + "\n",
                 ReadingLines("f.txt", kSmallLevelUnique, 1, 1)},
        // The same corridor standing upright.
        HugeCase{"FiftyThousandRows", "###\n#@#\n" + Repeat("# #\n", 50000) + "###\n",
                 ReadingLines("f.txt", "  ***    1 (    1 -50003) is unique\n", 1, 1)},
        // 50 001 rows of up to 50 000 columns: 2.5 billion cells. The next
        // level of the file is still read, with its own number.
        HugeCase{"BillionsOfCells",
                 std::string(50000, '#') + "\n" + Repeat("#\n", 50000) + "\n" + kSmallLevel,
                 ReadingLines("f.txt",
                              "!!! Level 1 too large (50001 rows, 50000 columns) lines 1 - 50001\n"
                              "  ***    2 (50003 -50005) is unique\n",
                              2, 1)},
        // One row too wide on its own; the rows after it are a level.
        HugeCase{"OneRowOfTwentyMillionColumns",
                 std::string(20 * 1000 * 1000, '#') + "\nTitle: wide\n\n" + kSmallLevel,
                 ReadingLines("f.txt",
                              "!!! Level 1 too large (1 rows, 20000000 columns) lines 1 - 1\n"
                              "  ***    2 (    4 -    6) is unique\n",
                              2, 1)}),
    [](const testing::TestParamInfo<HugeCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Files and folders that may not be read. Permission bits stop no read of
// root's, so as root the program runs as an unprivileged user instead.
// POSIX only; on Windows a file locked by another program is the case of a
// file that may not be read (e2e_walk_win32_test.cpp).

#ifndef _WIN32
const uid_t kNobody = 65534;

// Runs the program as a user without privileges when the tests run as root
// (the child drops them and hands the result back through a pipe), else as
// the tests' own user. exitCode -1 when it could not be run.
ProgramResult RunUnprivileged(const std::vector<std::string>& args, const std::string& cwd) {
  if (geteuid() != 0) return test_support::RunProgram(args, cwd);
  int channel[2];
  if (pipe(channel) != 0) return ProgramResult();
  pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    ProgramResult result = test_support::RunProgram(args, cwd);
    std::string message = std::to_string(result.exitCode) + "\n" +
                          std::to_string(result.out.size()) + "\n" + result.out + result.err;
    size_t done = 0;
    while (done < message.size()) {
      ssize_t n = write(channel[1], message.data() + done, message.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(channel[1]);
  std::string message;
  char buffer[4096];
  ssize_t n;
  while ((n = read(channel[0], buffer, sizeof buffer)) > 0) message.append(buffer, n);
  close(channel[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  ProgramResult result;
  size_t first = message.find('\n');
  size_t second = first == std::string::npos ? first : message.find('\n', first + 1);
  if (second == std::string::npos) return result;
  result.exitCode = std::atoi(message.substr(0, first).c_str());
  size_t outSize = std::stoul(message.substr(first + 1, second - first - 1));
  result.out = message.substr(second + 1, outSize);
  result.err = message.substr(second + 1 + outSize);
  return result;
}
#else
ProgramResult RunUnprivileged(const std::vector<std::string>&, const std::string&) {
  return ProgramResult();
}
#endif

class NoPermissionTest : public HostileInputTest {
 protected:
  void SetUp() override {
    SOKOTWIN_POSIX_ONLY("permission bits and users");
    // The unprivileged user must reach the scratch folder and the program.
    chmod(folder_.path().c_str(), 0755);
    Write("lib/a.txt", kSmallLevel);
    Write("lib/closed.txt", kSmallLevel);
    Write("lib/shut/b.txt", kSmallLevel);
    chmod(folder_.File("lib").c_str(), 0755);
    ProgramResult probe = RunUnprivileged({}, folder_.path());
    if (probe.exitCode != 0) {
      GTEST_SKIP() << "the program cannot be run as an unprivileged user here";
    }
    ASSERT_EQ(chmod(folder_.File("lib/closed.txt").c_str(), 0), 0);
    ASSERT_EQ(chmod(folder_.File("lib/shut").c_str(), 0), 0);
  }
  void TearDown() override {
    chmod(folder_.File("lib/closed.txt").c_str(), 0644);
    chmod(folder_.File("lib/shut").c_str(), 0755);
  }
};

// A file the program may not read (as one that vanished after the folder
// was listed) is "can't open" and the walk goes on; a folder it may not
// list matches nothing.
TEST_F(NoPermissionTest, UnreadableFileAndFolderAreReportedAndTheRunGoesOn) {
  ProgramResult result = RunUnprivileged({"-c!", "lib", "lib/closed.txt", "lib/shut"},
                                         folder_.path());
  Expect(result,
         "Reading lib/a.txt (1 levels)\n" + std::string(kSmallLevelUnique) +
             "Reading lib/closed.txt - can't open!\n"
             "\nTotal number of levels in lib: 1\n"
             "Reading lib/closed.txt - can't open!\n"
             "\nTotal number of levels in lib/closed.txt: 0\n"
             "\nTotal number of levels in lib/shut: 0\n",
         "Processing lib\n"
         "Processing lib/*\n"
         "No file (or directory) <lib/shut/*>!\n"
         "Processing lib/closed.txt\n"
         "Processing lib/shut\n"
         "No file (or directory) <lib/shut/*>!\n",
         0);
}

// The collection folder itself unreadable: the run goes on to the named
// files with an empty collection.
TEST_F(NoPermissionTest, UnreadableCollectionFolderLeavesAnEmptyCollection) {
  ProgramResult result = RunUnprivileged({"-clib/shut", "lib/a.txt"}, folder_.path());
  Expect(result,
         "\nTotal number of levels: 0\n"
         "\n\nNo levels found!\nPlease put some levels in Collections directory!\n"
         "Reading lib/a.txt (1 levels)\n" + std::string(kSmallLevelUnique) +
             "\nTotal number of levels in lib/a.txt: 1\n",
         "Processing lib/shut\n"
         "No file (or directory) <lib/shut/*>!\n"
         "-------\n"
         "Processing lib/a.txt\n",
         0);
}

// ---------------------------------------------------------------------------
// Dump files that cannot be created or written.

TEST_F(HostileInputTest, DumpInAMissingFolderEndsTheRunBeforeReading) {
  Write("a.txt", kSmallLevel);
  Expect(Run({"-c!", "-unowhere/dump.txt", "a.txt"}), "", "Can not create <nowhere/dump.txt>!\n",
         1);
  EXPECT_FALSE(test_support::FileExists(folder_.File("nowhere")));
}

// A full disk: the run goes on, the failure is told once, and the exit code
// says that the dump is incomplete.
TEST_F(HostileInputTest, DumpOnAFullDiskIsReportedOnceWithExitCode1) {
  if (!test_support::FileExists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  Write("a.txt", std::string(kSmallLevel) + "\n" + "#####\n#   #\n#@$.#\n#   #\n#####\n");
  Expect(Run({"-c!", "-u/dev/full", "a.txt"}),
         "Reading a.txt (2 levels)\n" + std::string(kSmallLevelUnique) +
             "  ***    2 (    5 -    9) is unique\n"
             "\nTotal number of levels in a.txt: 2\n",
         "Can not write </dev/full>!\n"
         "Processing a.txt\n",
         1);
}

// ---------------------------------------------------------------------------
// Pipes whose reader has gone: a write to them fails as a write, and the
// program never dies of it. POSIX only: only there would a signal end the
// program, and only there are FIFOs.

#ifndef _WIN32

// Levels enough for a dump several times the size of a pipe's buffer, so
// that a reader who quits early is noticed while the run still writes.
std::string ManyLevels(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) text += "; " + std::to_string(k) + "\n" + kSmallLevel + "\n";
  return text;
}

// The report piped into a program that quit ("| head -1"): the report is
// lost, but the run goes to its end and the dump is whole.
TEST_F(HostileInputTest, ClosedReportPipeLeavesTheDumpWhole) {
  Write("n.txt", ManyLevels(3000));
  ProgramResult undisturbed = Run({"-c!", "-Lwhole.txt", "n.txt"});
  ASSERT_EQ(undisturbed.exitCode, 0);
  ProgramResult cut =
      test_support::RunProgramIntoClosedPipe({"-c!", "-Lcut.txt", "n.txt"}, folder_.path());
  EXPECT_EQ(cut.exitCode, 0);
  EXPECT_EQ(cut.err, undisturbed.err);
  const std::string whole = test_support::ReadFile(folder_.File("whole.txt"));
  EXPECT_GT(whole.size(), 100000u);
  // Whole files are compared without printing them: they are large.
  EXPECT_TRUE(test_support::ReadFile(folder_.File("cut.txt")) == whole)
      << "the dump differs from an undisturbed run's";
}

// Started with standard streams closed (">&-", "2>&-"), the program must
// not write its report into the dump or JSON file that would otherwise take
// the closed stream's number: the file is the same as an undisturbed run's.
struct ClosedStreamsCase {
  const char* name;
  std::vector<std::string> args;  // the file written is out.txt
  bool inClosed;
  bool outClosed;
  bool errClosed;
};

void PrintTo(const ClosedStreamsCase& c, std::ostream* os) { *os << c.name; }

class ClosedStandardStreamsTest : public testing::TestWithParam<ClosedStreamsCase> {
 protected:
  test_support::ScratchFolder folder_;
};

TEST_P(ClosedStandardStreamsTest, OutputFileHoldsNoReportText) {
  const ClosedStreamsCase& c = GetParam();
  test_support::WriteFile(folder_.File("n.txt"), ManyLevels(3));
  ASSERT_EQ(test_support::RunProgram(c.args, folder_.path()).exitCode, 0);
  const std::string undisturbed = test_support::ReadFile(folder_.File("out.txt"));
  ASSERT_FALSE(undisturbed.empty());
  ASSERT_EQ(remove(folder_.File("out.txt").c_str()), 0);

  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  ASSERT_GE(null, 0);
  const pid_t child = test_support::StartProgram(
      test_support::ProgramPath(), c.args, folder_.path(), c.inClosed ? -1 : null,
      c.outClosed ? -1 : null, c.errClosed ? -1 : null);
  close(null);
  ASSERT_GT(child, 0);
  const int exitCode = test_support::WaitForProgram(
      child, std::chrono::steady_clock::now() + std::chrono::seconds(60));
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(test_support::ReadFile(folder_.File("out.txt")), undisturbed);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ClosedStandardStreamsTest,
    testing::Values(
        ClosedStreamsCase{"OutputClosedDump", {"-c!", "-Lout.txt", "n.txt"}, false, true, false},
        ClosedStreamsCase{"ErrorClosedJson", {"-c!", "--json=out.txt", "n.txt"}, false, false,
                          true},
        ClosedStreamsCase{"OutputClosedJson", {"-c!", "--json=out.txt", "n.txt"}, false, true,
                          false},
        ClosedStreamsCase{"AllClosedDump", {"-c!", "-uout.txt", "n.txt"}, true, true, true}),
    [](const testing::TestParamInfo<ClosedStreamsCase>& info) {
      return std::string(info.param.name);
    });

// A dump file that is a FIFO whose reader takes one byte and quits: the
// failed write is told once, the report goes on to its end, exit code 1.
TEST_F(HostileInputTest, DumpFifoWhoseReaderQuitsIsAFailedWrite) {
  Write("n.txt", ManyLevels(3000));
  ProgramResult undisturbed = Run({"-c!", "-Lwhole.txt", "n.txt"});
  ASSERT_EQ(undisturbed.exitCode, 0);
  const std::string fifo = folder_.File("d.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader is there before the program opens the FIFO, as with
  // "head -c 1 d.fifo &" started first. It takes its byte once the pipe is
  // (nearly) full, so that the program is known to be in the middle of its
  // levels.
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const int capacity = fcntl(reader, F_GETPIPE_SZ);
  ASSERT_GT(capacity, 0);
  std::thread readOneByte([reader, capacity] {
    // Full but for less than a line or two: the writer waits.
    int queued = 0;
    for (int waited = 0; waited < 30000 && queued < capacity - 1024; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (ioctl(reader, FIONREAD, &queued) != 0) break;
    }
    char byte;
    (void)!read(reader, &byte, 1);
    close(reader);
  });
  ProgramResult result = Run({"-c!", "-Ld.fifo", "n.txt"});
  readOneByte.join();
  EXPECT_TRUE(result.out == undisturbed.out) << "the report differs from an undisturbed run's";
  EXPECT_EQ(result.err, "Processing n.txt\nCan not write <d.fifo>!\n");
  EXPECT_EQ(result.exitCode, 1);
}

#endif

}  // namespace
