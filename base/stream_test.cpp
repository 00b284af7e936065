// Tests of VFileStream on real files in a scratch folder: open modes and
// dispositions, positions, short reads, writes and line ends, closing,
// 64-bit sizes and offsets, and the read-ahead window (reads and seeks that
// cross its borders, writes and files that change under it).
#include "base/stream.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/test_support.h"

namespace {

using test_support::FileExists;
using test_support::ReadFile;
using test_support::ScratchFolder;
using test_support::WriteFile;

// This mode has no disposition bits, so DispositionOf picks OpenExisting for read-only access, and
// a missing level file fails with not found.
const uint32_t kReadLevelFile = 0x29;    // read, UTF-8 path, share read
const uint32_t kCreateDumpFile = 0x13A;  // write, no sharing, create new
const uint32_t kTestDumpFile = 0x309;    // read, share all, open existing
const uint32_t kWriteDumpFile = 0x33A;   // write, no sharing, open existing

// The expected system codes come through platform::SystemCode, so the same tables hold on both
// platforms.
const int kNotFound = platform::SystemCode(platform::FileError::NotFound);
const int kExists = platform::SystemCode(platform::FileError::Exists);
const int kInvalidArgument = platform::SystemCode(platform::FileError::InvalidArgument);

// Makes one Read call, not a loop, so the string shows exactly what a single Read returned; a
// result of 0 or a failure gives an empty string.
std::string ReadAll(VFileStream* stream, int64_t count) {
  std::string bytes(static_cast<size_t>(count), '\0');
  int64_t got = stream->Read(&bytes[0], count);
  bytes.resize(static_cast<size_t>(got > 0 ? got : 0));
  return bytes;
}

int64_t WriteText(VFileStream* stream, const std::string& text) {
  return stream->Write(text.data(), static_cast<int64_t>(text.size()));
}

// gtest builds a new fixture for each test, so each test gets its own ScratchFolder object.
class StreamTest : public ::testing::Test {
 protected:
  ScratchFolder folder_;
};

// What Open does with each disposition, given a file that exists (with
// "old" in it) or does not.
struct OpenCase {
  const char* name;
  uint32_t mode;
  bool fileExists;
  bool opens;
  int systemError;       // when it does not open
  const char* contents;  // the file afterwards; null = no file
};

// The case's name where a failing test names its parameter.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

// DefaultWriteRefusesExisting: write-only access with no disposition means CreateNew, hence
// kExists. TruncateWithoutWriteAccess passes Open's own mode check, since 0x500 is not above
// TruncateExisting. The refusal and kInvalidArgument therefore come from the platform, and the
// file is left untouched.
const OpenCase kOpenCases[] = {
    {"LevelFileMissing", kReadLevelFile, false, false, kNotFound, nullptr},
    {"LevelFileExisting", kReadLevelFile, true, true, 0, "old"},
    {"CreateDumpOverExisting", kCreateDumpFile, true, false, kExists, "old"},
    {"CreateDumpMissing", kCreateDumpFile, false, true, 0, ""},
    {"TestDumpMissing", kTestDumpFile, false, false, kNotFound, nullptr},
    {"WriteDumpMissing", kWriteDumpFile, false, false, kNotFound, nullptr},
    {"WriteDumpExisting", kWriteDumpFile, true, true, 0, "old"},
    {"CreateAlwaysTruncates", OpenWrite | CreateAlways, true, true, 0, ""},
    {"CreateAlwaysCreates", OpenWrite | CreateAlways, false, true, 0, ""},
    {"OpenAlwaysKeeps", OpenWrite | OpenAlways, true, true, 0, "old"},
    {"OpenAlwaysCreates", OpenWrite | OpenAlways, false, true, 0, ""},
    {"TruncateExisting", OpenWrite | TruncateExisting, true, true, 0, ""},
    {"TruncateMissing", OpenWrite | TruncateExisting, false, false, kNotFound, nullptr},
    {"TruncateWithoutWriteAccess", OpenRead | TruncateExisting, true, false, kInvalidArgument,
     "old"},
    // No disposition: taken from the access.
    {"DefaultWriteRefusesExisting", OpenWrite, true, false, kExists, "old"},
    {"DefaultWriteCreates", OpenWrite, false, true, 0, ""},
    {"DefaultReadWriteKeeps", OpenReadWrite, true, true, 0, "old"},
    {"DefaultReadWriteCreates", OpenReadWrite, false, true, 0, ""},
    // Without the UTF-8 path bit the path is used as it is all the same.
    {"NarrowPath", OpenRead | OpenExisting, true, true, 0, "old"},
};

class StreamOpenTest : public StreamTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(StreamOpenTest, DispositionDecidesWhetherAndHowTheFileOpens) {
  const OpenCase& c = GetParam();
  std::string path = folder_.File("file.txt");
  if (c.fileExists) WriteFile(path, "old");
  VFileStream stream;
  EXPECT_EQ(stream.Open(path.c_str(), c.mode), c.opens);
  // IsOpen on a failed stream overwrites error with ErrNotOpen. That is why the failure branch
  // expects ErrNotOpen while systemError still holds Open's code.
  EXPECT_EQ(stream.IsOpen(), c.opens);
  if (c.opens) {
    EXPECT_EQ(stream.GetPosition(), 0);
    EXPECT_NE(stream.flags & FlagOpened, 0u);
  } else {
    EXPECT_EQ(stream.error, ErrNotOpen);  // as IsOpen left it
    EXPECT_EQ(stream.systemError, static_cast<uint32_t>(c.systemError));
    // Open sets FlagOpened and FlagReadAhead only after the file has opened, so a failed open
    // leaves flags at 0.
    EXPECT_EQ(stream.flags, 0u);
  }
  // The stream is closed before the file is read back, since some modes open it without sharing.
  stream.Close();
  // A null contents checks that the failed open created no file.
  if (c.contents == nullptr) {
    EXPECT_FALSE(FileExists(path));
  } else {
    EXPECT_EQ(ReadFile(path), c.contents);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, StreamOpenTest, ::testing::ValuesIn(kOpenCases),
                         [](const ::testing::TestParamInfo<OpenCase>& info) {
                           return std::string(info.param.name);
                         });

// Without an IsOpen call, error still holds the ErrSystem that Open recorded.
TEST_F(StreamTest, FailedOpenRecordsTheSystemError) {
  VFileStream stream;
  EXPECT_FALSE(stream.Open(folder_.File("missing.txt").c_str(), kReadLevelFile));
  EXPECT_EQ(stream.error, ErrSystem);
  EXPECT_EQ(stream.systemError, static_cast<uint32_t>(kNotFound));
  EXPECT_FALSE(stream.HasFile());
}

TEST_F(StreamTest, BadModeIsRefusedWithoutTouchingTheDisk) {
  std::string path = folder_.File("never.txt");
  // The first two modes have no access bits (0, and the path bit alone); 0x600 and 0x700 lie above
  // TruncateExisting. Open refuses all four before calling the platform, so the file is never
  // created.
  for (uint32_t mode : {0x0u | CreateAlways, 0x8u | OpenAlways, OpenWrite | 0x600u,
                        OpenReadWrite | 0x700u}) {
    SCOPED_TRACE(mode);
    VFileStream stream;
    EXPECT_FALSE(stream.Open(path.c_str(), mode));
    EXPECT_EQ(stream.error, ErrBadMode);
    EXPECT_FALSE(stream.HasFile());
    EXPECT_FALSE(FileExists(path));
  }
}

TEST_F(StreamTest, Utf8PathWithNonAsciiLetters) {
  // "Sokoban-Grüße-Ωμέγα.txt" as UTF-8 bytes
  std::string path = folder_.File("Sokoban-Gr\xC3\xBC\xC3\x9F" "e-\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1.txt");
  {
    VFileStream out;
    ASSERT_TRUE(out.Open(path.c_str(), kCreateDumpFile));
    EXPECT_EQ(WriteText(&out, "level"), 5);
  }
  EXPECT_EQ(ReadFile(path), "level");
  VFileStream in;
  ASSERT_TRUE(in.Open(path.c_str(), kReadLevelFile));
  EXPECT_EQ(ReadAll(&in, 16), "level");
}

class StreamReadTest : public StreamTest {
 protected:
  void SetUp() override {
    path_ = folder_.File("digits.txt");
    // The file is twenty bytes, so every read fits in one short window. A failed open in SetUp
    // stops the test before its body runs.
    WriteFile(path_, "0123456789ABCDEFGHIJ");  // 20 bytes
    ASSERT_TRUE(stream_.Open(path_.c_str(), kReadLevelFile));
  }
  std::string path_;
  VFileStream stream_;
};

TEST_F(StreamReadTest, SeekThenReadTakesTheBytesAtThePosition) {
  // The window is empty, so Seek moves the system pointer. The read fills the window at 10 with
  // the 10 bytes left, short of its size, takes 5 and stops; "FG" then comes from that same
  // window.
  EXPECT_EQ(stream_.Seek(10, 0), 10);
  EXPECT_EQ(ReadAll(&stream_, 5), "ABCDE");
  EXPECT_EQ(stream_.GetPosition(), 15);
  EXPECT_EQ(ReadAll(&stream_, 2), "FG");
  EXPECT_EQ(stream_.GetPosition(), 17);
}

TEST_F(StreamReadTest, ShortReadAtTheEndThenNothing) {
  stream_.Seek(15, 0);
  EXPECT_EQ(ReadAll(&stream_, 10), "FGHIJ");
  EXPECT_EQ(stream_.GetPosition(), 20);
  // At 20 the window ends, so the refill at 20 gets 0 bytes and Read returns 0 with ErrNone. AtEnd
  // compares position 20 with the file's size of 20.
  EXPECT_EQ(ReadAll(&stream_, 10), "");
  EXPECT_EQ(stream_.GetPosition(), 20);
  EXPECT_TRUE(stream_.AtEnd());
}

TEST_F(StreamReadTest, SizeIsTheWholeFileWhateverThePosition) {
  stream_.Seek(7, 0);
  EXPECT_EQ(stream_.GetSize(), 20);
  EXPECT_EQ(stream_.GetPosition(), 7);
}

struct SeekCase {
  const char* name;
  int64_t start;
  int64_t offset;
  int origin;
  int64_t position;  // afterwards
  int32_t error;
};

// The case's name where a failing test names its parameter.
void PrintTo(const SeekCase& c, std::ostream* os) { *os << c.name; }

// FromEnd gives 20 - 4 = 16, and NegativeFromEnd gives 20 - 21 = -1. Seeking past the end is
// allowed. In OverflowingTarget, base 5 is above INT64_MAX - INT64_MAX = 0, so the overflow is
// recorded as a system error and the position stays 5.
const SeekCase kSeekCases[] = {
    {"FromStart", 5, 12, 0, 12, ErrNone},
    {"FromCurrent", 5, 3, 1, 8, ErrNone},
    {"BackFromCurrent", 5, -5, 1, 0, ErrNone},
    {"FromEnd", 5, -4, 2, 16, ErrNone},
    {"PastTheEnd", 5, 30, 0, 30, ErrNone},
    {"NegativeFromStart", 5, -1, 0, 5, ErrNegativeSeek},
    {"NegativeFromCurrent", 5, -6, 1, 5, ErrNegativeSeek},
    {"NegativeFromEnd", 5, -21, 2, 5, ErrNegativeSeek},
    {"UnknownOrigin", 5, 0, 3, 5, ErrBadMode},
    {"OverflowingTarget", 5, INT64_MAX, 1, 5, ErrSystem},
};

class StreamSeekTest : public StreamReadTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(StreamSeekTest, TargetAndErrors) {
  const SeekCase& c = GetParam();
  // Each case starts from 5, and the assert stops the case if that seek fails.
  ASSERT_EQ(stream_.Seek(c.start, 0), c.start);
  EXPECT_EQ(stream_.Seek(c.offset, c.origin), c.position);
  EXPECT_EQ(stream_.GetPosition(), c.position);
  EXPECT_EQ(stream_.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(Origins, StreamSeekTest, ::testing::ValuesIn(kSeekCases),
                         [](const ::testing::TestParamInfo<SeekCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(StreamReadTest, ReadArgumentsThatReadNothing) {
  char buffer[4];
  // A count of 0 returns before the buffer is looked at; a null buffer with a count sets
  // ErrNullBuffer. Neither call moves the position.
  EXPECT_EQ(stream_.Read(buffer, 0), 0);
  EXPECT_EQ(stream_.Read(nullptr, 4), 0);
  EXPECT_EQ(stream_.error, ErrNullBuffer);
  EXPECT_EQ(stream_.GetPosition(), 0);
}

// Reads are positioned at each stream's own position, so the seek of stream_ does not move other,
// which goes on from 0 to 3.
TEST_F(StreamReadTest, TwoStreamsOnOneFileKeepTheirOwnPositions) {
  VFileStream other;
  ASSERT_TRUE(other.Open(path_.c_str(), kReadLevelFile));
  stream_.Seek(10, 0);
  EXPECT_EQ(ReadAll(&other, 3), "012");
  EXPECT_EQ(ReadAll(&stream_, 3), "ABC");
  EXPECT_EQ(ReadAll(&other, 3), "345");
}

TEST_F(StreamReadTest, WritingToAReadOnlyStreamFails) {
  // No read came first, so Write goes straight to WriteAll, whose failure is recorded as
  // ErrSystem. On POSIX the EBADF comes from a descriptor opened for reading only.
  EXPECT_EQ(WriteText(&stream_, "x"), 0);
  EXPECT_EQ(stream_.error, ErrSystem);
#ifdef _WIN32
  EXPECT_EQ(stream_.systemError, static_cast<uint32_t>(ERROR_ACCESS_DENIED));
#else
  EXPECT_EQ(stream_.systemError, static_cast<uint32_t>(EBADF));
#endif
  EXPECT_EQ(ReadFile(path_), "0123456789ABCDEFGHIJ");
}

TEST_F(StreamTest, ClosedStreamDoesNothing) {
  VFileStream stream;
  char buffer[4];
  EXPECT_EQ(stream.Read(buffer, 4), 0);
  EXPECT_EQ(stream.Write("abcd", 4), 0);
  EXPECT_EQ(stream.Seek(2, 0), 0);
  EXPECT_EQ(stream.GetSize(), 0);
  stream.Close();
  // Close returns at once without a file and leaves error at its initial ErrNone; only IsOpen sets
  // ErrNotOpen.
  EXPECT_EQ(stream.error, ErrNone);
  EXPECT_FALSE(stream.IsOpen());
  EXPECT_EQ(stream.error, ErrNotOpen);
}

TEST_F(StreamTest, CloseReleasesTheFileAndAllowsAReopen) {
  std::string a = folder_.File("a.txt");
  std::string b = folder_.File("b.txt");
  WriteFile(a, "first");
  WriteFile(b, "second");
  VFileStream stream;
  ASSERT_TRUE(stream.Open(a.c_str(), kReadLevelFile));
  stream.Seek(3, 0);
#ifndef _WIN32
  int fd = stream.handle;
#endif
  stream.Close();
  EXPECT_FALSE(stream.HasFile());
#ifndef _WIN32
  // No file is opened between Close and this check, so the descriptor number cannot have been
  // reused.
  EXPECT_EQ(fcntl(fd, F_GETFD), -1);  // the descriptor itself is closed
#endif
  // Close resets the position from 3 to 0.
  EXPECT_EQ(stream.GetPosition(), 0);
  EXPECT_FALSE(stream.IsOpen());
  // A second Close finds no file and returns before touching anything.
  stream.Close();  // again: nothing happens
  EXPECT_EQ(stream.GetPosition(), 0);

  ASSERT_TRUE(stream.Open(b.c_str(), kReadLevelFile));
  EXPECT_EQ(ReadAll(&stream, 10), "second");
}

TEST_F(StreamTest, FailedReopenDoesNotPassForOpen) {
  std::string a = folder_.File("a.txt");
  WriteFile(a, "first");
  VFileStream stream;
  ASSERT_TRUE(stream.Open(a.c_str(), kReadLevelFile));
  // Open first closes "a", then fails on the missing file. FlagOpened stays set from the first
  // open, so only the missing handle makes IsOpen false and Read return 0.
  EXPECT_FALSE(stream.Open(folder_.File("missing.txt").c_str(), kReadLevelFile));
  EXPECT_FALSE(stream.IsOpen());
  char buffer[4];
  EXPECT_EQ(stream.Read(buffer, 4), 0);
}

#ifndef _WIN32
// POSIX descriptors: folders, modes, close-on-exec, closing, FIFOs.

TEST_F(StreamTest, FolderDoesNotOpenAsAFile) {
  VFileStream stream;
  // A read-only open of a folder is expected to fail with EISDIR rather than hand back a
  // descriptor.
  EXPECT_FALSE(stream.Open(folder_.path().c_str(), kReadLevelFile));
  EXPECT_EQ(stream.systemError, static_cast<uint32_t>(EISDIR));
  EXPECT_FALSE(stream.IsOpen());
}

TEST_F(StreamTest, NewFileGetsReadWriteForAllLessTheUmask) {
  std::string path = folder_.File("new.txt");
  // The umask of 022 is set only around the open and restored after it; 0666 less 022 gives the
  // expected 0644.
  mode_t old = umask(022);
  {
    VFileStream stream;
    ASSERT_TRUE(stream.Open(path.c_str(), kCreateDumpFile));
  }
  umask(old);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(StreamTest, DescriptorIsNotInheritedByChildProcesses) {
  std::string path = folder_.File("a.txt");
  WriteFile(path, "x");
  VFileStream stream;
  ASSERT_TRUE(stream.Open(path.c_str(), kReadLevelFile));
  // With FD_CLOEXEC set, the descriptor is closed in any program started through exec.
  EXPECT_NE(fcntl(stream.handle, F_GETFD) & FD_CLOEXEC, 0);
}

TEST_F(StreamTest, DestructorClosesTheFile) {
  std::string path = folder_.File("a.txt");
  WriteFile(path, "x");
  int fd;
  {
    VFileStream stream;
    ASSERT_TRUE(stream.Open(path.c_str(), kReadLevelFile));
    fd = stream.handle;
    ASSERT_NE(fcntl(fd, F_GETFD), -1);
  }
  EXPECT_EQ(fcntl(fd, F_GETFD), -1);
  // fcntl on a closed descriptor fails with EBADF.
  EXPECT_EQ(errno, EBADF);
}

TEST_F(StreamTest, NonBlockingOpenOfAFifoDoesNotWaitForAWriter) {
  std::string path = folder_.File("fifo");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  VFileStream stream;
  // Without OpenNonBlocking, opening a FIFO for reading waits for a writer. Here the open returns
  // at once, and the empty FIFO reports a size of 0.
  ASSERT_TRUE(stream.Open(path.c_str(), kTestDumpFile | OpenNonBlocking));
  EXPECT_EQ(stream.GetSize(), 0);
}

#else
// Windows handles: sharing, and folders.

TEST_F(StreamTest, FileOpenedWithoutSharingCannotBeOpenedAgain) {
  std::string path = folder_.File("dump.txt");
  VFileStream dump;
  ASSERT_TRUE(dump.Open(path.c_str(), kCreateDumpFile));  // no sharing
  VFileStream reader;
  // The dump was opened with ShareNone, so any second open is refused until the dump is closed.
  EXPECT_FALSE(reader.Open(path.c_str(), kReadLevelFile));
  EXPECT_EQ(reader.systemError, static_cast<uint32_t>(ERROR_SHARING_VIOLATION));
  dump.Close();
  EXPECT_TRUE(reader.Open(path.c_str(), kReadLevelFile));
  // A reader that shares only reading keeps writers out, and lets readers in.
  VFileStream writer;
  EXPECT_FALSE(writer.Open(path.c_str(), kWriteDumpFile));
  VFileStream second;
  EXPECT_TRUE(second.Open(path.c_str(), kTestDumpFile));
}

TEST_F(StreamTest, FolderDoesNotOpenAsAFile) {
  VFileStream stream;
  EXPECT_FALSE(stream.Open(folder_.path().c_str(), kReadLevelFile));
  EXPECT_EQ(stream.systemError, static_cast<uint32_t>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(stream.IsOpen());
}
#endif

TEST_F(StreamTest, WriteLineEndWritesCrLfPairs) {
  // For 100, WriteLineEnd writes blocks of 32, 32, 32 and 4 pairs, 200 bytes in all; for 0 it
  // writes nothing and the file stays empty.
  for (int n : {0, 1, 2, 100}) {
    SCOPED_TRACE(n);
    std::string path = folder_.File("ends" + std::to_string(n) + ".txt");
    VFileStream stream;
    ASSERT_TRUE(stream.Open(path.c_str(), kCreateDumpFile));
    EXPECT_TRUE(stream.WriteLineEnd(n));
    EXPECT_EQ(stream.GetPosition(), 2 * n);
    stream.Close();  // a file written without sharing is read after
    std::string expected;
    for (int i = 0; i < n; ++i) expected += "\r\n";
    EXPECT_EQ(ReadFile(path), expected);
  }
}

TEST_F(StreamTest, WritesFollowEachOtherAndMoveThePosition) {
  std::string path = folder_.File("dump.txt");
  VFileStream stream;
  ASSERT_TRUE(stream.Open(path.c_str(), kCreateDumpFile));
  EXPECT_EQ(stream.Write("\xEF\xBB\xBF", 3), 3);
  stream.WriteLineEnd(1);
  EXPECT_EQ(WriteText(&stream, "#####"), 5);
  stream.WriteLineEnd(1);
  // 3 BOM bytes + 2 + 5 + 2 = 12.
  EXPECT_EQ(stream.GetPosition(), 12);
  EXPECT_EQ(stream.GetSize(), 12);
  stream.Close();
  EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF\r\n#####\r\n");
}

TEST_F(StreamTest, WriteAfterReadGoesToTheStreamPosition) {
  std::string path = folder_.File("rw.txt");
  WriteFile(path, "0123456789");
  VFileStream stream;
  ASSERT_TRUE(stream.Open(path.c_str(), OpenReadWrite | OpenExisting));
  // The read fills the window with all 10 bytes and leaves the system pointer behind. Write then
  // empties the window and first moves that pointer to 4, and the next read refills at 6.
  EXPECT_EQ(ReadAll(&stream, 4), "0123");
  EXPECT_EQ(WriteText(&stream, "ab"), 2);
  EXPECT_EQ(stream.GetPosition(), 6);
  EXPECT_EQ(ReadAll(&stream, 2), "67");
  stream.Close();
  EXPECT_EQ(ReadFile(path), "0123ab6789");
}

TEST_F(StreamTest, AppendStartsAtTheEnd) {
  std::string path = folder_.File("log.txt");
  WriteFile(path, "abc");
  VFileStream stream;
  ASSERT_TRUE(stream.Open(path.c_str(), OpenWrite | OpenExisting | OpenAppend));
  // OpenAppend moves the position to the end, so it is 3 before any write.
  EXPECT_EQ(stream.GetPosition(), 3);
  WriteText(&stream, "def");
  stream.Close();
  EXPECT_EQ(ReadFile(path), "abcdef");
}

TEST_F(StreamTest, IdentityRecognisesTheSameFile) {
  std::string a = folder_.File("a.txt");
  std::string b = folder_.File("b.txt");
  WriteFile(a, "a");
  WriteFile(b, "b");
  // A hard link is a second name for the same file, so its identity must equal the original's.
  ASSERT_TRUE(test_support::MakeHardLink(a, folder_.File("a-link.txt")));
  VFileStream one, same, other;
  ASSERT_TRUE(one.Open(a.c_str(), kReadLevelFile));
  ASSERT_TRUE(same.Open(folder_.File("a-link.txt").c_str(), kReadLevelFile));
  ASSERT_TRUE(other.Open(b.c_str(), kReadLevelFile));
  EXPECT_TRUE(platform::IdentityOf(one.handle) == platform::IdentityOf(same.handle));
  EXPECT_FALSE(platform::IdentityOf(one.handle) == platform::IdentityOf(other.handle));
  platform::FileIdentity none = platform::IdentityOf(platform::kInvalidFile);
  EXPECT_FALSE(none.valid);
  // An invalid identity compares unequal even to itself, so two failed lookups never pass for one
  // file.
  EXPECT_FALSE(none == none);
}

TEST_F(StreamTest, OffsetsAndSizesBeyondFourGiB) {
  const int64_t kFiveGiB = int64_t{5} << 30;
  std::string path = folder_.File("sparse.bin");
  VFileStream stream;
  ASSERT_TRUE(stream.Open(path.c_str(), OpenReadWrite | CreateNew));
  // The window is empty, so this seek goes to the system; 5 GiB - 3 needs more than 32 bits.
  ASSERT_EQ(stream.Seek(kFiveGiB - 3, 0), kFiveGiB - 3);
  // Writing 3 bytes there leaves a hole before them. A file system that refuses this skips the
  // test instead of failing it.
  if (WriteText(&stream, "xyz") != 3) {
    GTEST_SKIP() << "the file system refuses a sparse file of 5 GiB (errno "
                 << stream.systemError << ")";
  }
  EXPECT_EQ(stream.GetSize(), kFiveGiB);
  // Origin 2 takes its base from the file's size, giving 5 GiB - 3.
  EXPECT_EQ(stream.Seek(-3, 2), kFiveGiB - 3);
  EXPECT_EQ(ReadAll(&stream, 10), "xyz");
  EXPECT_EQ(stream.GetPosition(), kFiveGiB);
  stream.Seek((int64_t{4} << 30) + 1, 0);
  // Bytes in the hole were never written and read as zeros.
  EXPECT_EQ(ReadAll(&stream, 2), std::string(2, '\0'));
}

// The read-ahead window. The file is larger than three windows and its
// bytes do not repeat with the window's size, so a byte taken from the
// wrong place shows.
std::string PatternBytes(size_t size) {
  std::string bytes(size, '\0');
  // 7 * 65536 is a multiple of 256, so i * 7 alone would repeat every window. 65536 / 251 is 261
  // with a remainder, so bytes one window apart differ by 261 or 262 in the second term, which is
  // 5 or 6 modulo 256.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

const int64_t kWindow = VFileStream::kReadAheadSize;
// 196608 + 1234 = 197842 bytes, so the fourth window is filled short of its size.
const int64_t kPatternSize = 3 * kWindow + 1234;

// Seek to `seek` unless it is -1, then read `count` bytes `times` times.
struct WindowStep {
  // A seek of -1 means reading on from where the previous step stopped.
  int64_t seek;
  int64_t count;
  int times;
};

struct WindowCase {
  const char* name;
  std::vector<WindowStep> steps;
};

// The case's name where a failing test names its parameter.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// LineSizedReadsToTheEnd makes 197842 / 256 + 2 = 774 reads; read 773 gets the last 210 bytes and
// read 774 gets none. Requests of kWindow bytes or more bypass the window, as in the two-border,
// window-sized and whole-file cases. In SmallReadThenLargeThenSmall the 100000-byte read takes
// 65526 bytes from the window and refills once for the other 34474.
const WindowCase kWindowCases[] = {
    {"LineSizedReadsToTheEnd", {{0, 256, static_cast<int>(kPatternSize / 256 + 2)}}},
    {"SingleBytesOverABorder", {{kWindow - 2, 1, 4}}},
    {"ReadEndingOnTheBorderThenBeyond", {{kWindow - 10, 10, 2}}},
    {"ReadStraddlingTheBorder", {{kWindow - 100, 200, 1}}},
    {"ReadStraddlingTwoBorders", {{kWindow - 5, kWindow + 10, 1}}},
    {"WindowSizedReadsOffTheBorders", {{7, kWindow, 4}}},
    {"SmallReadThenLargeThenSmall", {{0, 10, 1}, {-1, 100000, 1}, {-1, 10, 1}}},
    {"SeekBackInsideTheWindow", {{0, 300, 1}, {10, 20, 1}, {290, 20, 1}, {5, 1, 1}}},
    {"SeekForwardInsideTheWindow", {{0, 10, 1}, {kWindow - 50, 20, 1}}},
    {"SeekBackBeforeTheWindow",
     {{2 * kWindow + 5, 10, 1}, {kWindow + 3, 10, 1}, {2 * kWindow - 4, 8, 1}}},
    {"SeekToTheWindowsEnd", {{0, 10, 1}, {kWindow, 10, 1}}},
    {"ReadMoreThanTheFileHolds", {{kPatternSize - 20, 1000, 2}}},
    {"ReadAtTheEnd", {{kPatternSize, 10, 1}, {kPatternSize + 5, 10, 1}}},
    {"WholeFileAtOnce", {{0, kPatternSize + 1, 1}}},
};

// A seek to any target up to the window's end only moves the position, even one before the
// window's start as in SeekBackBeforeTheWindow. The next read then finds the position outside the
// window and refills there.
class StreamWindowTest : public StreamTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(StreamWindowTest, BytesAndPositionsAreTheFilesWherever) {
  const std::string content = PatternBytes(static_cast<size_t>(kPatternSize));
  const std::string path = folder_.File("pattern.bin");
  WriteFile(path, content);
  VFileStream stream;
  ASSERT_TRUE(stream.Open(path.c_str(), kReadLevelFile));
  for (const WindowStep& step : GetParam().steps) {
    if (step.seek >= 0) {
      ASSERT_EQ(stream.Seek(step.seek, 0), step.seek);
    }
    for (int i = 0; i < step.times; ++i) {
      const int64_t at = stream.GetPosition();
      SCOPED_TRACE("read of " + std::to_string(step.count) + " at " + std::to_string(at));
      // The expected count comes from the file's size, not from the stream.
      const int64_t expected = at >= kPatternSize ? 0 : std::min(step.count, kPatternSize - at);
      const std::string got = ReadAll(&stream, step.count);
      ASSERT_EQ(static_cast<int64_t>(got.size()), expected);
      // std::min keeps the substr start within the string for reads past the end, where substr
      // would throw.
      EXPECT_TRUE(got == content.substr(static_cast<size_t>(std::min(at, kPatternSize)),
                                        static_cast<size_t>(expected)))
          << "wrong bytes";
      EXPECT_EQ(stream.GetPosition(), at + expected);
      EXPECT_EQ(stream.error, ErrNone);
    }
  }
  EXPECT_EQ(stream.GetSize(), kPatternSize);
}

INSTANTIATE_TEST_SUITE_P(Requests, StreamWindowTest, ::testing::ValuesIn(kWindowCases),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                           return std::string(info.param.name);
                         });

// For the empty file the first window fill gets 0 bytes; for "ab\n" it gets 3. Either way the fill
// is short of the window, so Read stops.
TEST_F(StreamTest, ShortAndEmptyFilesReadAsBefore) {
  for (const std::string& content : {std::string(), std::string("ab\n")}) {
    SCOPED_TRACE(content.size());
    std::string path = folder_.File("short.txt");
    WriteFile(path, content);
    VFileStream stream;
    ASSERT_TRUE(stream.Open(path.c_str(), kReadLevelFile));
    EXPECT_EQ(ReadAll(&stream, 256), content);
    EXPECT_EQ(stream.GetPosition(), static_cast<int64_t>(content.size()));
    EXPECT_EQ(ReadAll(&stream, 256), "");
    EXPECT_EQ(stream.GetPosition(), static_cast<int64_t>(content.size()));
    EXPECT_EQ(stream.error, ErrNone);
  }
}

// Writes go to the file at the stream's position even when a seek inside
// the window left the system's own file pointer elsewhere, and what they
// wrote is read back, not the window's old copy.
TEST_F(StreamTest, ReadAfterWriteSeesTheNewBytes) {
  std::string path = folder_.File("rw.txt");
  WriteFile(path, "0123456789");
  VFileStream stream;
  ASSERT_TRUE(stream.Open(path.c_str(), OpenReadWrite | OpenExisting));
  EXPECT_EQ(ReadAll(&stream, 8), "01234567");
  EXPECT_EQ(stream.Seek(2, 0), 2);
  // Seek(2) lay inside the window 0..10 and only moved the position. Write empties the window and
  // moves the system pointer to 2 before writing.
  EXPECT_EQ(WriteText(&stream, "ab"), 2);
  EXPECT_EQ(stream.GetPosition(), 4);
  EXPECT_EQ(ReadAll(&stream, 2), "45");
  EXPECT_EQ(stream.Seek(0, 0), 0);
  // Seek(0) is before the refilled window at 4 but not past its end, so this read refills at 0 and
  // gets the new bytes.
  EXPECT_EQ(ReadAll(&stream, 20), "01ab456789");
  EXPECT_EQ(stream.Seek(10, 0), 10);
  EXPECT_EQ(WriteText(&stream, "XY"), 2);
  // The write emptied the window, so this seek goes to the system.
  EXPECT_EQ(stream.Seek(8, 0), 8);
  EXPECT_EQ(ReadAll(&stream, 20), "89XY");
  stream.Close();
  EXPECT_EQ(ReadFile(path), "01ab456789XY");
}

// A file that another writer makes longer while it is read: reads past
// what the window holds find the new bytes, as reads of the file would.
TEST_F(StreamTest, FileThatGrowsWhileReadShowsItsNewBytes) {
  std::string path = folder_.File("growing.txt");
  WriteFile(path, "abc");
  VFileStream reader;
  // kTestDumpFile shares everything, which lets the writer open the file on Windows while the
  // reader holds it.
  ASSERT_TRUE(reader.Open(path.c_str(), kTestDumpFile));
  EXPECT_EQ(ReadAll(&reader, 100), "abc");
  {
    VFileStream writer;
    ASSERT_TRUE(writer.Open(path.c_str(), OpenWrite | OpenExisting | OpenAppend));
    EXPECT_EQ(WriteText(&writer, "defg"), 4);
  }
  EXPECT_EQ(reader.GetSize(), 7);
  // The window held only "abc", filled short, so position 3 is past it and the refill at 3 finds
  // "defg".
  EXPECT_EQ(ReadAll(&reader, 2), "de");
  // "fg" comes from the window; the refill at 7 gets nothing, and Read returns 2.
  EXPECT_EQ(ReadAll(&reader, 100), "fg");
  EXPECT_EQ(reader.GetPosition(), 7);
}

// The window survives Close for the next file, never its bytes.
TEST_F(StreamTest, ReopenedStreamReadsTheNewFile) {
  std::string a = folder_.File("a.txt");
  std::string b = folder_.File("b.txt");
  WriteFile(a, "first file");
  WriteFile(b, "second");
  VFileStream stream;
  ASSERT_TRUE(stream.Open(a.c_str(), kReadLevelFile));
  EXPECT_EQ(ReadAll(&stream, 5), "first");
  // Open closes "a" first, which empties the window but keeps its block. The empty window makes
  // Seek(2) a system seek, and the read refills from "b".
  ASSERT_TRUE(stream.Open(b.c_str(), kReadLevelFile));
  EXPECT_EQ(stream.Seek(2, 0), 2);
  EXPECT_EQ(ReadAll(&stream, 20), "cond");
  EXPECT_NE(stream.GetFlags() & FlagOwnsReadAhead, 0u);
}

}  // namespace
