// Scratch folders and file helpers for the tests (see test_support.h),
// written with std::filesystem so that they serve on every platform; paths
// are UTF-8 text, turned into the system's own form by u8path.
#include "tests/test_support.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace test_support {
namespace {

fs::path Native(const std::string& path) { return fs::u8path(path); }

std::string Utf8(const fs::path& path) {
  std::string text = path.u8string();
  for (char& c : text) {
    if (c == '\\') c = '/';  // one separator in the tests' own paths
  }
  return text;
}

// Tests take permissions away; they are given back before removing.
void RemoveTree(const fs::path& path) {
  std::error_code ignored;
  if (fs::is_directory(fs::symlink_status(path, ignored))) {
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const fs::directory_entry& entry : fs::directory_iterator(path, ignored)) {
      RemoveTree(entry.path());
    }
  }
  fs::remove(path, ignored);
}

}  // namespace

ScratchFolder::ScratchFolder() {
  // TMPDIR and its kin on POSIX, GetTempPathW on Windows.
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  // Tests run in parallel processes: the seed mixes the system's entropy
  // with the clock, so that two of them do not try the same names.
  std::random_device entropy;
  std::mt19937_64 random((static_cast<uint64_t>(entropy()) << 32) ^
                         static_cast<uint64_t>(
                             std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = base / ("sokotwin-test-" + std::to_string(random() % 1000000000));
    if (fs::create_directory(candidate, error)) {
      path_ = Utf8(candidate);
      return;
    }
  }
  throw std::runtime_error("no scratch folder could be made");
}

ScratchFolder::~ScratchFolder() { RemoveTree(Native(path_)); }

std::string ScratchFolder::File(const std::string& name) const { return path_ + "/" + name; }

void WriteFile(const std::string& path, const std::string& bytes) {
  std::error_code ignored;
  fs::create_directories(Native(path).parent_path(), ignored);
  std::ofstream out(Native(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(Native(path), std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) bytes += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
  return bytes;
}

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return fs::exists(Native(path), ignored);
}

bool IsFolder(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(Native(path), ignored);
}

bool MakeFolder(const std::string& path) {
  std::error_code error;
  return fs::create_directory(Native(path), error);
}

bool ChangeFolder(const std::string& path) {
  std::error_code error;
  fs::current_path(Native(path), error);
  return !error;
}

bool RemoveFile(const std::string& path) {
  std::error_code error;
  return fs::remove(Native(path), error);
}

std::string RealPath(const std::string& path) {
  std::error_code error;
  fs::path real = fs::canonical(Native(path), error);
  return error ? path : real.u8string();
}

bool MakeHardLink(const std::string& existing, const std::string& path) {
  std::error_code error;
  fs::create_hard_link(Native(existing), Native(path), error);
  return !error;
}

std::string SourceDir() {
  const char* env = getenv("SOKOTWIN_SOURCE_DIR");
  if (env && *env) return env;
#ifdef SOKOTWIN_SOURCE_DIR
  return SOKOTWIN_SOURCE_DIR;
#else
  return ".";
#endif
}

std::string CorpusDir(const std::string& name) {
  std::string dir = SourceDir() + "/../shared/corpus/" + name;
  return IsFolder(dir) ? dir : "";
}

std::string Walked(const std::string& path) {
  std::string walked;
  for (char c : path) {
    if (c == '/') {
      walked += kWalkSeparator;
    } else {
      walked += c;
    }
  }
  return walked;
}

}  // namespace test_support
