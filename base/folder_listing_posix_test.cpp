// Tests of the folder listing on POSIX systems: patterns, byte order, the
// kinds of entries (hidden, system, folder), named paths and the current
// folder.
#include "base/folder_listing.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/folder_listing_test_helpers.h"
#include "tests/test_support.h"

namespace {

using test_support::MakeFolder;
using test_support::ScratchFolder;
using test_support::WriteFile;

// A folder with a few files of every kind.
class FolderListingTest : public ::testing::Test {
 protected:
  // Names picked so byte order shows: 'B' (0x42) and '_' (0x5F) sort before lowercase 'a' (0x61),
  // and a[1].txt holds brackets.
  void SetUp() override {
    for (const char* name : {"b.txt", "B.txt", "a.txt", "_x", "a[1].txt", ".hidden"}) {
      WriteFile(scratch.File(std::string("dir/") + name), "x\n");
    }
    MakeFolder(scratch.File("dir/sub"));
    MakeFolder(scratch.File("empty"));
  }
  std::string Path(const std::string& name) const { return scratch.File(name); }

  ScratchFolder scratch;
};

TEST_F(FolderListingTest, FolderPatternListsEveryEntryInByteOrder) {
  FolderListing listing;
  ASSERT_TRUE(ListFolderEntries(Path("dir/*").c_str(), &listing));
  EXPECT_FALSE(listing.named);
  // ListPattern skips nothing that matches, so readdir's "." and ".." appear; "." sorts before
  // ".." and ".hidden" because a shorter prefix comes first.
  EXPECT_EQ((std::vector<std::string>{".", "..", ".hidden", "B.txt", "_x", "a.txt", "a[1].txt",
                                      "b.txt", "sub"}),
            Names(listing));
  const FolderEntry* a = Find(listing, "a.txt");
  ASSERT_NE(nullptr, a);
  EXPECT_EQ(Path("dir/a.txt"), a->path);
  EXPECT_FALSE(a->folder);
  // hidden comes only from a leading dot in ListPattern.
  EXPECT_FALSE(a->hidden);
  EXPECT_FALSE(a->system);
  EXPECT_TRUE(a->identity.valid);
  EXPECT_TRUE(Find(listing, "sub")->folder);
  EXPECT_TRUE(Find(listing, ".hidden")->hidden);
  // "." is stat'ed through its path prefix + ".", which is the folder itself.
  EXPECT_TRUE(Find(listing, ".")->folder);
}

TEST_F(FolderListingTest, PatternSelectsByLastComponent) {
  FolderListing listing;
  // '?' matches exactly one byte, case-sensitively: _x lacks ".txt" and a[1].txt has too many
  // bytes before it.
  ASSERT_TRUE(ListFolderEntries(Path("dir/?.txt").c_str(), &listing));
  EXPECT_EQ((std::vector<std::string>{"B.txt", "a.txt", "b.txt"}), Names(listing));
  ASSERT_TRUE(ListFolderEntries(Path("dir/a[1]*").c_str(), &listing));
  EXPECT_EQ((std::vector<std::string>{"a[1].txt"}), Names(listing));
  EXPECT_FALSE(ListFolderEntries(Path("dir/*.doc").c_str(), &listing));
  // ListFolderEntries clears the listing first, so the earlier entries do not survive a failed
  // call.
  EXPECT_TRUE(listing.entries.empty());
}

TEST_F(FolderListingTest, EmptyFolderStillMatchesItsOwnPattern) {
  FolderListing listing;
  // readdir still yields "." and ".." for an empty folder, so '*' finds two entries and the call
  // returns true.
  ASSERT_TRUE(ListFolderEntries(Path("empty/*").c_str(), &listing));
  EXPECT_EQ((std::vector<std::string>{".", ".."}), Names(listing));
}

TEST_F(FolderListingTest, WildcardsBeforeTheLastComponentAreLiteral) {
  MakeFolder(Path("st*r"));
  WriteFile(Path("st*r/in.txt"), "x\n");
  MakeFolder(Path("star"));
  FolderListing listing;
  // Only the last component reaches MatchesWildcards; the prefix "st*r/" goes to opendir as
  // written, so "star" is never looked at.
  ASSERT_TRUE(ListFolderEntries(Path("st*r/*").c_str(), &listing));
  EXPECT_EQ((std::vector<std::string>{".", "..", "in.txt"}), Names(listing));
  // No folder is literally named "st?r", so opendir fails.
  EXPECT_FALSE(ListFolderEntries(Path("st?r/*").c_str(), &listing));
}

TEST_F(FolderListingTest, NamedPathIsOneEntryEvenWhenItsNameBeginsWithADot) {
  FolderListing listing;
  ASSERT_TRUE(ListFolderEntries(Path("dir/.hidden").c_str(), &listing));
  EXPECT_TRUE(listing.named);
  ASSERT_EQ(1u, listing.entries.size());
  EXPECT_EQ(".hidden", listing.entries[0].name);
  EXPECT_EQ(Path("dir/.hidden"), listing.entries[0].path);
  // ListNamed never sets hidden; only a pattern listing does.
  EXPECT_FALSE(listing.entries[0].hidden);

  // Without a trailing slash a folder is named like a file, with mustBeFolder false.
  ASSERT_TRUE(ListFolderEntries(Path("dir").c_str(), &listing));
  EXPECT_TRUE(listing.named);
  EXPECT_TRUE(listing.entries[0].folder);
}

TEST_F(FolderListingTest, TrailingSlashNamesTheFolder) {
  FolderListing listing;
  ASSERT_TRUE(ListFolderEntries(Path("dir/").c_str(), &listing));
  ASSERT_EQ(1u, listing.entries.size());
  // Trailing slashes are stripped before the path and its last component are taken.
  EXPECT_EQ(Path("dir"), listing.entries[0].path);
  EXPECT_EQ("dir", listing.entries[0].name);
  EXPECT_TRUE(listing.entries[0].folder);
  // The loop strips every trailing slash, not just one.
  ASSERT_TRUE(ListFolderEntries(Path("dir//").c_str(), &listing));
  EXPECT_EQ(Path("dir"), listing.entries[0].path);
  // A file, or nothing at all, under a trailing '/' matches nothing.
  EXPECT_FALSE(ListFolderEntries(Path("dir/a.txt/").c_str(), &listing));
  EXPECT_FALSE(ListFolderEntries(Path("missing/").c_str(), &listing));
}

TEST_F(FolderListingTest, MissingPathsMatchNothing) {
  FolderListing listing;
  EXPECT_FALSE(ListFolderEntries(Path("missing").c_str(), &listing));
  EXPECT_FALSE(ListFolderEntries(Path("missing/*").c_str(), &listing));
  EXPECT_FALSE(ListFolderEntries("", &listing));
  EXPECT_TRUE(listing.entries.empty());
}

TEST_F(FolderListingTest, FifoAndDanglingLinkAreSystemEntries) {
  ASSERT_TRUE(test_support::MakeFifo(Path("dir/pipe")));
  ASSERT_TRUE(test_support::MakeSymlink("nowhere", Path("dir/dangling")));
  FolderListing listing;
  // Listing must not open the FIFO (that would wait for a writer).
  ASSERT_TRUE(ListFolderEntries(Path("dir/*").c_str(), &listing));
  // Describe uses stat, which does not open the FIFO; its mode is neither folder nor regular file.
  EXPECT_TRUE(Find(listing, "pipe")->system);
  EXPECT_FALSE(Find(listing, "pipe")->folder);
  // stat fails on a dangling link, so Describe marks it system and leaves folder false.
  EXPECT_TRUE(Find(listing, "dangling")->system);

  // Named, they exist (and so are "found"), but are still not readable.
  ASSERT_TRUE(ListFolderEntries(Path("dir/pipe").c_str(), &listing));
  EXPECT_TRUE(listing.entries[0].system);
  // ListNamed's lstat sees the link itself and succeeds; Describe's stat then fails and marks it
  // system.
  ASSERT_TRUE(ListFolderEntries(Path("dir/dangling").c_str(), &listing));
  EXPECT_TRUE(listing.entries[0].system);
}

TEST_F(FolderListingTest, SymlinkedFolderHasTheIdentityOfItsTarget) {
  // From dir/sub, ".." is dir, so the link's target is dir.
  ASSERT_TRUE(test_support::MakeSymlink("..", Path("dir/sub/up")));
  FolderListing listing;
  ASSERT_TRUE(ListFolderEntries(Path("dir/sub/*").c_str(), &listing));
  const FolderEntry* up = Find(listing, "up");
  ASSERT_NE(nullptr, up);
  EXPECT_TRUE(up->folder);
  EXPECT_FALSE(up->system);
  FolderListing dir;
  ASSERT_TRUE(ListFolderEntries(Path("dir").c_str(), &dir));
  // stat follows the link, so up carries dir's device and inode; "." inside sub is sub itself.
  EXPECT_TRUE(up->identity == dir.entries[0].identity);
  EXPECT_FALSE(Find(listing, ".")->identity == dir.entries[0].identity);
}

TEST(CurrentFolderTest, GivesPathsLongerThanAFixedBuffer) {
  ScratchFolder scratch;
  std::string deep = scratch.path();
  // CurrentFolder starts at 256 bytes and doubles on ERANGE: a path just over 1500 characters
  // needs 256, 512 and 1024 to fail before 2048 fits.
  while (deep.size() < 1500) {
    deep += "/" + std::string(60, 'd');
    ASSERT_TRUE(MakeFolder(deep));
  }
  std::string before = CurrentFolder();
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(test_support::ChangeFolder(deep));
  std::string inside = CurrentFolder();
  ASSERT_TRUE(test_support::ChangeFolder(before));
  // The scratch folder may sit under a symlinked temporary folder.
  EXPECT_EQ(test_support::RealPath(deep), inside);
}

}  // namespace
