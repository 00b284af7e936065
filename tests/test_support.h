// Small helpers shared by the test suites: scratch folders and files, the
// location of the source tree and of the shared corpus of real collections.
#ifndef SOKOTWIN_TESTS_TEST_SUPPORT_H_
#define SOKOTWIN_TESTS_TEST_SUPPORT_H_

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
  // path() + "/" + name
  std::string File(const std::string& name) const;

 private:
  std::string path_;
};

// Writes bytes to a file, replacing it; creates missing parent folders.
void WriteFile(const std::string& path, const std::string& bytes);
// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

// The source tree (for examples and fixtures).
std::string SourceDir();
// The shared corpus folder ("xsb" or "boxoban"), or "" when it is absent.
std::string CorpusDir(const std::string& name);

}  // namespace test_support

#endif  // SOKOTWIN_TESTS_TEST_SUPPORT_H_
