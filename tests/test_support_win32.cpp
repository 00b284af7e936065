// The Windows part of the test helpers (see test_support.h): the forms of
// the paths the program walks; Windows has no FIFOs, and the tests that
// need them or symbolic links are skipped there.
#include "tests/test_support.h"

#include <windows.h>

namespace test_support {

const char kWalkSeparator[] = "\\";
const char kWalkPattern[] = "\\*.*";

bool MakeFifo(const std::string&) { return false; }

bool MakeSymlink(const std::string&, const std::string&) { return false; }

bool SetModifiedTime(const std::string& path, int64_t seconds) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
  std::wstring wide(n > 0 ? static_cast<size_t>(n) : 1, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, &wide[0], n);
  HANDLE file = CreateFileW(wide.c_str(), FILE_WRITE_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // 100-nanosecond ticks since 1601.
  const uint64_t ticks = (static_cast<uint64_t>(seconds) + 11644473600ull) * 10000000ull;
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(ticks);
  time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  const bool set = SetFileTime(file, nullptr, nullptr, &time) != 0;
  CloseHandle(file);
  return set;
}

// A folder's read-only attribute does not keep files out of it.
bool MakeReadOnly(const std::string&) { return false; }

void MakeWritable(const std::string&) {}

}  // namespace test_support
