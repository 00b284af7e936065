// Tests of the folder listing on Windows: wildcards without regard to case
// and with the ".*" rule, the order of entries ignoring case, hidden and
// system attributes, '\' and drive-letter paths, the prefix up to ':',
// names beyond ASCII, and the current folder.
#include "base/folder_listing.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/folder_listing_test_helpers.h"
#include "tests/test_support.h"

namespace {

using test_support::MakeFolder;
using test_support::ScratchFolder;
using test_support::WriteFile;

// SetFileAttributesW returns zero on failure, so the result is true only when the new attributes
// were actually set.
bool SetAttributes(const std::string& path, DWORD attributes) {
  std::wstring wide(path.begin(), path.end());  // the scratch paths are ASCII
  return SetFileAttributesW(wide.c_str(), attributes) != 0;
}

// A folder with a few files; paths use '\' as a Windows user types them.
class WindowsListingTest : public ::testing::Test {
 protected:
  // Every file holds the same bytes, so only names, case and attributes tell them apart.
  // SetAttributes replaces all attributes, and the ASSERTs stop the test before any listing if
  // either could not be set.
  void SetUp() override {
    for (const char* name : {"b.txt", "A.txt", "c.TXT", "_x", "levels", "Hidden.txt",
                             "System.txt"}) {
      WriteFile(scratch.File(std::string("dir/") + name), "x\n");
    }
    // Sub is the only folder among the entries of dir; "levels" is a plain file without a dot,
    // used by the ".*" case.
    MakeFolder(scratch.File("dir/Sub"));
    ASSERT_TRUE(SetAttributes(scratch.File("dir/Hidden.txt"), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetAttributes(scratch.File("dir/System.txt"), FILE_ATTRIBUTE_SYSTEM));
  }
  // The scratch folder with '\' separators.
  std::string Path(const std::string& name) const {
    // Any '/' in what scratch.File returns becomes '\', so listings are both asked and checked
    // with backslash paths only.
    std::string path = scratch.File(name);
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    return path;
  }

  ScratchFolder scratch;
};

// '*.*' also matches names without a dot, so "_x", "levels" and "Sub" appear, as do '.' and '..',
// which the find over the folder gives. Ignoring case, "Sub" sorts before "System.txt" because 'U'
// (0x55) is below 'Y' (0x59).
TEST_F(WindowsListingTest, StarDotStarListsEveryEntryInOrderIgnoringCase) {
  FolderListing listing;
  ASSERT_TRUE(ListFolderEntries(Path("dir\\*.*").c_str(), &listing));
  // The last component holds a wildcard, so the path goes to ListPattern, which leaves named
  // false.
  EXPECT_FALSE(listing.named);
  // Upper-cased, '_' (0x5F) comes after the letters.
  EXPECT_EQ((std::vector<std::string>{".", "..", "A.txt", "b.txt", "c.TXT", "Hidden.txt", "levels",
                                      "Sub", "System.txt", "_x"}),
            Names(listing));
  const FolderEntry* a = Find(listing, "A.txt");
  ASSERT_NE(nullptr, a);
  // The path is the prefix as given plus the name the folder holds, so it keeps the backslashes
  // Path produced.
  EXPECT_EQ(Path("dir\\A.txt"), a->path);
  EXPECT_FALSE(a->folder || a->hidden || a->system);
  EXPECT_TRUE(a->identity.valid);
  EXPECT_TRUE(Find(listing, "Sub")->folder);
  EXPECT_TRUE(Find(listing, "Hidden.txt")->hidden);
  EXPECT_TRUE(Find(listing, "System.txt")->system);
}

// '?' takes exactly one character, so "?.TXT" drops Hidden.txt and System.txt. "s*.*" takes Sub
// only through the ".*" rule.
TEST_F(WindowsListingTest, WildcardsIgnoreCase) {
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"*.txt", {"A.txt", "b.txt", "c.TXT", "Hidden.txt", "System.txt"}},
      {"?.TXT", {"A.txt", "b.txt", "c.TXT"}},
      {"LEV*", {"levels"}},
      {"levels.*", {"levels"}},  // ".*" at the end: no dot needed
      {"s*.*", {"Sub", "System.txt"}},
  };
  for (const Case& c : cases) {
    FolderListing listing;
    ASSERT_TRUE(ListFolderEntries(Path(std::string("dir\\") + c.pattern).c_str(), &listing))
        << c.pattern;
    EXPECT_EQ(c.names, Names(listing)) << c.pattern;
  }
  FolderListing listing;
  // A pattern that matches nothing fails, since ListPattern succeeds only with at least one entry.
  EXPECT_FALSE(ListFolderEntries(Path("dir\\*.doc").c_str(), &listing));
}

TEST_F(WindowsListingTest, NamedPathGivesTheNameAsTheFolderHoldsIt) {
  FolderListing listing;
  // Without a wildcard the path goes to ListNamed, whose single find result supplies the folder's
  // own spelling, "A.txt".
  ASSERT_TRUE(ListFolderEntries(Path("dir\\a.TXT").c_str(), &listing));
  EXPECT_TRUE(listing.named);
  ASSERT_EQ(1u, listing.entries.size());
  EXPECT_EQ("A.txt", listing.entries[0].name);
  EXPECT_EQ(Path("dir\\A.txt"), listing.entries[0].path);
  // A hidden file keeps its attribute when it is named: the walk skips it.
  ASSERT_TRUE(ListFolderEntries(Path("dir\\Hidden.txt").c_str(), &listing));
  EXPECT_TRUE(listing.entries[0].hidden);
  // A trailing '\' names the folder.
  ASSERT_TRUE(ListFolderEntries(Path("dir\\Sub\\").c_str(), &listing));
  // The trailing '\' is cut before the lookup but makes a folder required, so the reported path
  // has no separator at its end.
  EXPECT_TRUE(listing.entries[0].folder);
  EXPECT_EQ(Path("dir\\Sub"), listing.entries[0].path);
  // A file named with a trailing '\' is found, but it fails the requirement that the entry be a
  // folder.
  EXPECT_FALSE(ListFolderEntries(Path("dir\\A.txt\\").c_str(), &listing));
}

// '<' and '"' are refused before any find call, because the find functions would otherwise take
// them as wildcards of their own.
TEST_F(WindowsListingTest, CharactersWindowsTakesAsWildcardsMatchNothing) {
  FolderListing listing;
  EXPECT_FALSE(ListFolderEntries(Path("dir\\<.txt").c_str(), &listing));
  EXPECT_FALSE(ListFolderEntries(Path("dir\\b\".txt").c_str(), &listing));
}

TEST_F(WindowsListingTest, DriveLetterPathsAndThePrefixUpToTheColon) {
  // The scratch folder as a path with its drive letter, and relative to
  // the current folder of that drive.
  std::string full = Path("dir");
  // The second half needs a drive-letter path; this proves that Path gives one.
  ASSERT_EQ(':', full[1]);
  FolderListing listing;
  ASSERT_TRUE(ListFolderEntries((full + "\\b.*").c_str(), &listing));
  ASSERT_EQ(1u, listing.entries.size());
  EXPECT_EQ(full + "\\b.txt", listing.entries[0].path);

  std::string before = CurrentFolder();
  ASSERT_TRUE(test_support::ChangeFolder(full));
  std::string drive = full.substr(0, 2);
  // "C:b.*" names the current folder of that drive. The prefix ends at ':', so the reported path
  // is "C:b.txt", with no separator added.
  bool found = ListFolderEntries((drive + "b.*").c_str(), &listing);
  // Paths are copied and the folder restored before any ASSERT, since a failing ASSERT returns at
  // once and would leave the process in the scratch folder for later tests.
  std::vector<std::string> paths;
  for (const FolderEntry& entry : listing.entries) paths.push_back(entry.path);
  ASSERT_TRUE(test_support::ChangeFolder(before));
  ASSERT_TRUE(found);
  EXPECT_EQ((std::vector<std::string>{drive + "b.txt"}), paths);
}

TEST_F(WindowsListingTest, NamesBeyondAscii) {
  const std::string name = "Gr\xC3\xBC\xC3\x9F" "e-\xCE\xA9-\xF0\x9F\x98\x80.txt";
  WriteFile(scratch.File("dir/" + name), "x\n");
  FolderListing listing;
  // "gr*" matching a name that starts with "Gr" checks case folding on a name whose bytes go
  // through UTF-16 and back.
  ASSERT_TRUE(ListFolderEntries(Path("dir\\gr*").c_str(), &listing));
  EXPECT_EQ((std::vector<std::string>{name}), Names(listing));
  ASSERT_TRUE(ListFolderEntries(Path("dir\\" + name).c_str(), &listing));
  // The named path equals the input only if converting to UTF-16 and back kept every byte.
  EXPECT_EQ(Path("dir\\" + name), listing.entries[0].path);
}

TEST_F(WindowsListingTest, EmptyFolderStillMatchesItsOwnPattern) {
  MakeFolder(scratch.File("empty"));
  FolderListing listing;
  // Even an empty folder yields '.' and '..' from the find, and '*.*' matches both, so the listing
  // succeeds.
  ASSERT_TRUE(ListFolderEntries(Path("empty\\*.*").c_str(), &listing));
  EXPECT_EQ((std::vector<std::string>{".", ".."}), Names(listing));
  EXPECT_FALSE(ListFolderEntries(Path("missing\\*.*").c_str(), &listing));
  // An empty path fails before any system call.
  EXPECT_FALSE(ListFolderEntries("", &listing));
}

TEST_F(WindowsListingTest, SameFolderUnderTwoNamesHasOneIdentity) {
  FolderListing one;
  FolderListing two;
  ASSERT_TRUE(ListFolderEntries(Path("dir\\Sub").c_str(), &one));
  // "Sub\..\SUB" differs in spelling and case, yet the identity comes from opening the target, so
  // both name the same folder.
  ASSERT_TRUE(ListFolderEntries(Path("dir\\Sub\\..\\SUB").c_str(), &two));
  EXPECT_TRUE(one.entries[0].identity == two.entries[0].identity);
  FolderListing other;
  ASSERT_TRUE(ListFolderEntries(Path("dir").c_str(), &other));
  EXPECT_FALSE(one.entries[0].identity == other.entries[0].identity);
}

TEST(WindowsCurrentFolderTest, IsTheSystemsCurrentFolderWithBackslashes) {
  ScratchFolder scratch;
  std::string before = CurrentFolder();
  ASSERT_TRUE(test_support::ChangeFolder(scratch.path()));
  std::string inside = CurrentFolder();
  ASSERT_TRUE(test_support::ChangeFolder(before));
  // The result is compared with RealPath rather than with scratch.path() itself, because the
  // system reports the folder in its resolved form.
  EXPECT_EQ(test_support::RealPath(scratch.path()), inside);
  EXPECT_EQ(std::string::npos, inside.find('/'));
}

}  // namespace
