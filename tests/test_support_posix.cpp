// The POSIX part of the test helpers (see test_support.h): FIFOs, symbolic
// links, and the forms of the paths the program walks.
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

}  // namespace test_support
