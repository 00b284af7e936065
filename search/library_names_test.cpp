// Tests of the names the files of a library folder are shown with: the
// folder's own name and the path inside it, for the forms a folder can be
// given in.
#include "search/library_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/folder_listing.h"
#include "tests/test_support.h"

namespace {

TEST(LibraryNamesTest, FolderNameThenThePathInside) {
  struct Case {
    const char* library;
    const char* found;  // as the walk of the library finds it
    const char* shown;
  } cases[] = {
      {"Main", "Main/a.txt", "Main/a.txt"},
      {"Main", "Main/Sub/a.txt", "Main/Sub/a.txt"},
      {"libs/Main", "libs/Main/Sub/a.txt", "Main/Sub/a.txt"},
      {"libs/Main/", "libs/Main/a.txt", "Main/a.txt"},
      {"libs/Main//", "libs/Main/a.txt", "Main/a.txt"},
      {"/home/me/Main", "/home/me/Main/a.txt", "Main/a.txt"},
      {"Main", "Main", "Main"},                  // a library given as a file
      {"libs/one.txt", "libs/one.txt", "one.txt"},
      {"libs/M*", "libs/Main/a.txt", "Main/a.txt"},  // a pattern: below its folder
      {"libs/*.txt", "libs/one.txt", "one.txt"},
      {"/", "/a.txt", "a.txt"},                  // the root has no name
      {"Ma", "Ma/in/a.txt", "Ma/in/a.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.shown, LibraryNames(c.library).DisplayName(c.found)) << c.library;
  }
}

// Two libraries of one name show their files by the paths found, so that
// the reports keep them apart; one folder given twice is no clash.
TEST(LibraryNamesTest, LibrariesOfOneNameShowThePathsFound) {
  struct Case {
    std::vector<std::string> libraries;
    const char* found;  // found in the first library
    const char* shown;
  } cases[] = {
      {{"A/Lib", "B/Lib"}, "A/Lib/x.txt", "A/Lib/x.txt"},
      {{"A/Lib/", "Lib"}, "A/Lib/Sub/x.txt", "A/Lib/Sub/x.txt"},
      {{"A/Lib", "B/Other"}, "A/Lib/x.txt", "Lib/x.txt"},
      {{"A/Lib", "A/./Lib/"}, "A/Lib/x.txt", "Lib/x.txt"},
      {{"A/Lib", "A/B/../Lib"}, "A/Lib/x.txt", "Lib/x.txt"},
      {{"A/Lib"}, "A/Lib/x.txt", "Lib/x.txt"},
  };
  for (const Case& c : cases) {
    const std::vector<LibraryNames> names = NamesOfLibraries(c.libraries);
    ASSERT_EQ(names.size(), c.libraries.size());
    EXPECT_EQ(c.shown, names[0].DisplayName(c.found)) << c.libraries[0] << " " << c.found;
  }
  // The second of a clashing pair too.
  EXPECT_EQ("B/Lib/y.txt", NamesOfLibraries({"A/Lib", "B/Lib"})[1].DisplayName("B/Lib/y.txt"));
}

#ifdef _WIN32
// A drive's current folder: the name after the drive letter is the folder's.
TEST(LibraryNamesTest, DriveRelativeFolderShowsItsOwnName) {
  EXPECT_EQ("Collections\\a.txt", LibraryNames("Z:Collections").DisplayName("Z:Collections\\a.txt"));
  EXPECT_EQ("Lib\\a.txt", LibraryNames("Z:Libs\\Lib").DisplayName("Z:Libs\\Lib\\a.txt"));
}
#endif

// "." and ".." are called by the name of the folder they stand for.
TEST(LibraryNamesTest, DotsAreTheFoldersTheyStandFor) {
  test_support::ScratchFolder scratch;
  const std::string previous = CurrentFolder();
  const std::string inner = scratch.File("Outer/Inner");
  test_support::WriteFile(inner + "/a.txt", "");
  ASSERT_TRUE(test_support::ChangeFolder(inner));
  const std::string dot = LibraryNames(".").DisplayName("./sub/a.txt");
  const std::string up = LibraryNames("..").DisplayName("../Inner/a.txt");
  const std::string back = LibraryNames("../Inner/.").DisplayName("../Inner/./a.txt");
  const std::string twoUp = LibraryNames("sub/../..").DisplayName("sub/../../a.txt");
  ASSERT_TRUE(test_support::ChangeFolder(previous));
  EXPECT_EQ("Inner/sub/a.txt", dot);
  EXPECT_EQ("Outer/Inner/a.txt", up);
  EXPECT_EQ("Inner/a.txt", back);
  EXPECT_EQ("Outer/a.txt", twoUp);
}

}  // namespace
