// End to end: what the program says about itself. The help without
// arguments, --help with the long options, --version, and the arguments
// that are no option at all; --help and --version among other arguments
// end the reading of the command line where they stand, before any file is
// read or dump file made.
#include <string>

#include "tests/e2e_fixture.h"
#include "tests/expected_help.h"

namespace e2e {
namespace {

class OptionsTest : public E2eTest {
 protected:
  void SetUp() override {
    Write("Collections/base.txt", kRoom);
    Write("a.txt", kRoomTurned);
  }
  const std::string longHelp_ =
      std::string(test_support::kExpectedHelp) + test_support::kExpectedLongOptionHelp;
};

TEST_F(OptionsTest, NoArgumentsPrintTheHelp) {
  Expect(Run({}), test_support::kExpectedHelp, "");  // the collection is never read
}

struct InfoCase {
  std::vector<std::string> args;
  bool help;  // else the version: the banner alone
};

TEST_F(OptionsTest, HelpAndVersionEndTheCommandLineWhereTheyStand) {
  const InfoCase cases[] = {
      {{"--help"}, true},
      {{"--version"}, false},
      {{"a.txt", "--help"}, true},
      {{"--help", "-x"}, true},                 // not looked at
      {{"-C", "-uout.txt", "--version"}, false},  // no check, no dump file
      {{"--version", "--help"}, false},
  };
  for (const InfoCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    Expect(Run(c.args), c.help ? longHelp_ : "", "");
  }
  EXPECT_FALSE(test_support::FileExists(File("out.txt")));
}

TEST_F(OptionsTest, AnythingElseBeginningWithTwoDashesIsInvalid) {
  for (const char* arg : {"--name", "--", "--helpx", "--Help", "--hel", "--help=", "---help",
                          "--version=1", "-h"}) {
    SCOPED_TRACE(arg);
    Expect(Run({arg, "a.txt"}), "", std::string("invalid option >>>") + arg + "<<<\n", 1);
  }
  // An invalid option before --help ends the program as always.
  Expect(Run({"--name", "--help"}), "", "invalid option >>>--name<<<\n", 1);
}

}  // namespace
}  // namespace e2e
