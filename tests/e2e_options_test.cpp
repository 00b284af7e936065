// End to end: how the program answers its command line before it reads any
// file: the help when started without arguments.
#include <string>

#include "tests/e2e_fixture.h"
#include "tests/expected_help.h"

namespace e2e {
namespace {

class OptionsTest : public E2eTest {};

TEST_F(OptionsTest, NoArgumentsPrintTheHelp) {
  Write("Collections/a.txt", kRoom);  // never read
  Expect(Run({}), test_support::kExpectedHelp, "");
}

}  // namespace
}  // namespace e2e
