// The POSIX part of the test helpers (see test_support.h): FIFOs, symbolic
// links, and the forms of the paths the program walks.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/test_support.h"

namespace test_support {

const char kWalkSeparator[] = "/";
const char kWalkPattern[] = "/*";

bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0666) == 0; }

bool MakeSymlink(const std::string& target, const std::string& path) {
  return symlink(target.c_str(), path.c_str()) == 0;
}

bool SetModifiedTime(const std::string& path, int64_t seconds) {
  struct timespec times[2];
  times[0].tv_sec = static_cast<time_t>(seconds);
  times[0].tv_nsec = 0;
  times[1] = times[0];
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool MakeReadOnly(const std::string& path) {
  if (chmod(path.c_str(), 0555) != 0) return false;
  const std::string probe = path + "/probe";
  const int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file < 0) return true;
  close(file);
  unlink(probe.c_str());
  MakeWritable(path);
  return false;
}

void MakeWritable(const std::string& path) { chmod(path.c_str(), 0755); }

}  // namespace test_support
