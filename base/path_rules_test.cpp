// Tests of the path rules of the platform the tests run on: the folder
// pattern, the display name of the collection pass, absolute paths and the
// trailing separator of the collection folder name.
#include "base/path_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "base/folder_listing.h"

namespace {

struct PathCase {
  const char* given;
  const char* expected;
};

#ifdef _WIN32

const PathCase kFolderPatterns[] = {
    {"Collections", "Collections\\*.*"},
    {"dir\\sub", "dir\\sub\\*.*"},
    {"dir\\", "dir\\*.*"},
    {"dir/", "dir/*.*"},
    {"C:", "C:*.*"},
    {"C:\\", "C:\\*.*"},
};

// Everything up to the first '\' goes, unless the path is short, begins
// with two '\' or has a drive letter; '/' is not looked at.
const PathCase kDisplayNames[] = {
    {"Collections\\a.txt", "a.txt"},
    {"Collections\\Sub\\a.txt", "Sub\\a.txt"},
    {".\\a.txt", "a.txt"},
    {"a\\b", "b"},
    {"a\\", "a\\"},  // two characters: kept
    {"a.txt", "a.txt"},
    {"C:\\lib\\a.txt", "C:\\lib\\a.txt"},
    {"C:lib\\a.txt", "C:lib\\a.txt"},
    {"\\\\server\\share\\a.txt", "\\\\server\\share\\a.txt"},
    {"\\lib\\a.txt", "lib\\a.txt"},
    {"lib/sub\\a.txt", "a.txt"},
    {"lib/a.txt", "lib/a.txt"},
};

const PathCase kKeptAbsolute[] = {
    {"C:\\lib\\a.txt", "C:\\lib\\a.txt"},
    {"C:a.txt", "C:a.txt"},
    {"\\lib\\a.txt", "\\lib\\a.txt"},
    {"/lib/a.txt", "/lib/a.txt"},
    {"\\\\server\\share\\a.txt", "\\\\server\\share\\a.txt"},
};
const char kSeparator[] = "\\";

const PathCase kCollectionFolders[] = {
    {"Levels", "Levels"},
    {"Levels\\", "Levels"},
    {"Levels\\\\", "Levels\\\\"},
    {"C:\\", "C:\\"},        // a drive's root keeps its '\'
    {"C:\\sok\\", "C:\\sok"},
    {"x\\", "x"},
    {"\\", "\\"},
    {"Levels/", "Levels/"},  // only '\' is looked at
    {"!", "!"},
};

// What stands before the last component: up to a separator, or a drive.
const PathCase kParents[] = {
    {"Lib", ""},
    {"libs\\Lib", "libs\\"},
    {"libs/Lib", "libs/"},
    {"Z:Collections", "Z:"},
    {"Z:\\libs\\Lib", "Z:\\libs\\"},
    {"Z:", "Z:"},
    {"1:Lib", ""},
};

#else

const PathCase kFolderPatterns[] = {
    {"Collections", "Collections/*"},
    {"dir/sub", "dir/sub/*"},
    {"dir/", "dir/*"},
    {"/", "/*"},
};

const PathCase kDisplayNames[] = {
    {"Collections/a.txt", "a.txt"},
    {"Collections/Sub/a.txt", "Sub/a.txt"},
    {"./a.txt", "a.txt"},
    {"a/b", "b"},
    {"a/", "a/"},  // two characters: kept
    {"a.txt", "a.txt"},
    {"/abs/Collections/a.txt", "/abs/Collections/a.txt"},
};

const PathCase kKeptAbsolute[] = {
    {"/abs/a.txt", "/abs/a.txt"},
    {"/", "/"},
};
const char kSeparator[] = "/";

const PathCase kCollectionFolders[] = {
    {"Levels", "Levels"},
    {"Levels/", "Levels"},
    {"Levels//", "Levels//"},
    {"/home/me/sok/", "/home/me/sok"},
    {"x/", "x"},
    {"/", "/"},
    {"!", "!"},
};

const PathCase kParents[] = {
    {"Lib", ""},
    {"libs/Lib", "libs/"},
    {"/home/me/Lib", "/home/me/"},
    {"Z:Lib", ""},
    {"libs\\Lib", ""},
};

#endif

TEST(PathRulesTest, LastComponentBeginsAfterTheParent) {
  for (const PathCase& c : kParents) {
    EXPECT_EQ(c.expected, std::string(c.given).substr(0, LastComponentStart(c.given))) << c.given;
  }
}

TEST(PathRulesTest, FolderPatternListsEveryEntry) {
  for (const PathCase& c : kFolderPatterns) EXPECT_EQ(c.expected, FolderPattern(c.given));
}

TEST(PathRulesTest, DisplayNameDropsTheFirstFolder) {
  for (const PathCase& c : kDisplayNames) {
    EXPECT_EQ(c.expected, CollectionDisplayName(c.given)) << c.given;
  }
}

TEST(PathRulesTest, AbsolutePathPrefixesTheCurrentFolderToARelativePath) {
  for (const PathCase& c : kKeptAbsolute) EXPECT_EQ(c.expected, AbsolutePath(c.given));
  const std::string here = CurrentFolder();
  ASSERT_FALSE(here.empty());
  EXPECT_EQ(here + kSeparator + "sub" + kSeparator + "a.txt",
            AbsolutePath(std::string("sub") + kSeparator + "a.txt"));
  EXPECT_EQ(here + kSeparator + "a.txt", AbsolutePath("a.txt"));
}

TEST(PathRulesTest, CollectionFolderLosesATrailingSeparatorThatMeansNothing) {
  for (const PathCase& c : kCollectionFolders) {
    EXPECT_EQ(c.expected, CollectionFolderName(c.given)) << c.given;
  }
}

}  // namespace
