// The Windows part of the test helpers (see test_support.h): the forms of
// the paths the program walks; Windows has no FIFOs, and the tests that
// need them or symbolic links are skipped there.
#include "tests/test_support.h"

namespace test_support {

const char kWalkSeparator[] = "\\";
const char kWalkPattern[] = "\\*.*";

bool MakeFifo(const std::string&) { return false; }

bool MakeSymlink(const std::string&, const std::string&) { return false; }

}  // namespace test_support
