// Small helpers shared by the test suites: scratch folders and files, the
// location of the source tree and of the shared corpus of real collections.
#ifndef SOKOTWIN_TESTS_TEST_SUPPORT_H_
#define SOKOTWIN_TESTS_TEST_SUPPORT_H_

#include <cstdint>
#include <string>

namespace test_support {

// A fresh empty folder under the system's temporary folder, removed with its
// contents when the object goes away.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name ('/' serves on Windows too)
  std::string File(const std::string& name) const;

 private:
  std::string path_;
};

// Writes bytes to a file, replacing it; creates missing parent folders.
void WriteFile(const std::string& path, const std::string& bytes);
// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// The UTF-16 form of ASCII text, with its byte-order mark.
std::string Utf16(const std::string& ascii, bool bigEndian);
bool FileExists(const std::string& path);

bool MakeFolder(const std::string& path);
bool ChangeFolder(const std::string& path);
bool RemoveFile(const std::string& path);
// The path with every link resolved; the path itself when that fails.
std::string RealPath(const std::string& path);
bool IsFolder(const std::string& path);
// A second name for an existing file (a hard link).
bool MakeHardLink(const std::string& existing, const std::string& path);
// POSIX only (false on Windows, whose tests of them are skipped).
bool MakeFifo(const std::string& path);
bool MakeSymlink(const std::string& target, const std::string& path);
// Sets the last modification of the file at path to seconds since 1970.
bool SetModifiedTime(const std::string& path, int64_t seconds);
// Makes the folder at path read-only; false when files can still be made
// in it (Windows, or a user who may write anywhere), and it is left
// writable then. MakeWritable undoes it.
bool MakeReadOnly(const std::string& path);
void MakeWritable(const std::string& path);

// The source tree (for examples and fixtures).
std::string SourceDir();
// The shared corpus folder ("xsb" or "boxoban"), or "" when it is absent.
std::string CorpusDir(const std::string& name);

// The separator the program puts between a folder and the entries it finds
// in it, and the pattern it lists a folder with: "/" and "/*" on POSIX,
// "\\" and "\\*.*" on Windows.
extern const char kWalkSeparator[];
extern const char kWalkPattern[];
// path with every '/' turned into kWalkSeparator: how the program shows a
// path that it found by walking folders.
std::string Walked(const std::string& path);

}  // namespace test_support

// Skips a test of something that only POSIX systems have (FIFOs, symbolic
// links, permission bits, users) on Windows, with the reason.
#ifdef _WIN32
#define SOKOTWIN_POSIX_ONLY(what) GTEST_SKIP() << "POSIX only: " << (what)
#else
#define SOKOTWIN_POSIX_ONLY(what) static_cast<void>(what)
#endif

#endif  // SOKOTWIN_TESTS_TEST_SUPPORT_H_
