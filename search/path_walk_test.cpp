// Tests of WalkPath as one list: the walk's own events and the files come
// interleaved in the order the run meets them, and the files the caller
// names are passed over. (What the walk finds in every kind of folder is
// tested through the collection run, collection_run_test.cpp.)
#include "search/path_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/folder_listing.h"
#include "tests/test_support.h"

namespace {

using test_support::kWalkPattern;
using test_support::Walked;
using Steps = std::vector<std::string>;

// Described turns each WalkStep into "<kind> <path>" text, so that a whole walk compares as one
// vector of strings and a failure prints where the order differs; a kind the switch does not list
// adds no line.
Steps Described(const std::vector<WalkStep>& steps) {
  Steps described;
  for (const WalkStep& step : steps) {
    switch (step.kind) {
      case WalkStep::Kind::kNotFound: described.push_back("not found " + step.path); break;
      case WalkStep::Kind::kProcessing: described.push_back("processing " + step.path); break;
      case WalkStep::Kind::kFile: described.push_back("file " + step.path); break;
    }
  }
  return described;
}

// The pass-over test that names no file: it returns false for every identity, so each file the
// walk meets appears as a step.
bool PassOverNone(const platform::FileIdentity&) { return false; }

class PathWalkTest : public ::testing::Test {
 protected:
  // Moves into the scratch folder first, so that the relative paths "top" and "nowhere" resolve
  // inside it; the four files span three folder levels, which gives the walk nested listings to
  // interleave with files.
  void SetUp() override {
    previous_ = CurrentFolder();
    ASSERT_TRUE(test_support::ChangeFolder(scratch_.path()));
    test_support::WriteFile("top/a.txt", "#@#\n");
    test_support::WriteFile("top/m/b.txt", "#@#\n");
    test_support::WriteFile("top/m/deeper/c.txt", "#@#\n");
    test_support::WriteFile("top/z.txt", "#@#\n");
  }
  // Returns to the folder SetUp recorded, so later tests do not run inside a scratch folder.
  void TearDown() override { ASSERT_TRUE(test_support::ChangeFolder(previous_)); }

  test_support::ScratchFolder scratch_;
  std::string previous_;
};

// The expected trace: m's listing comes after a.txt and before z.txt, and deeper's listing and
// c.txt come before z.txt, so a subfolder is walked where the listing meets it rather than after
// its parent's files.
TEST_F(PathWalkTest, FolderListingsAndFilesComeInTheOrderTheyAreMet) {
  const std::string pattern = kWalkPattern;
  EXPECT_EQ(Described(WalkPath("top", PassOverNone)),
            (Steps{"processing top", "processing top" + pattern, "file " + Walked("top/a.txt"),
                   "processing " + Walked("top/m") + pattern, "file " + Walked("top/m/b.txt"),
                   "processing " + Walked("top/m/deeper") + pattern,
                   "file " + Walked("top/m/deeper/c.txt"), "file " + Walked("top/z.txt")}));
  // A missing path gives one not-found step and nothing else.
  EXPECT_EQ(Described(WalkPath("nowhere", PassOverNone)), (Steps{"not found nowhere"}));
}

TEST_F(PathWalkTest, FilesTheCallerNamesArePassedOver) {
  FolderListing named;
  // Takes b.txt's identity from a listing of that one file, so the predicate compares against an
  // identity obtained the same way as the walk's entries.
  ASSERT_TRUE(ListFolderEntries("top/m/b.txt", &named));
  // at(0) throws on an empty listing instead of reading past the end.
  const platform::FileIdentity output = named.entries.at(0).identity;
  const std::string pattern = kWalkPattern;
  // Only b.txt matches the predicate, so its file step is absent, while the folder deeper and
  // c.txt beneath it are still walked.
  EXPECT_EQ(Described(WalkPath("top/m", [&output](const platform::FileIdentity& identity) {
              return identity == output;
            })),
            (Steps{"processing top/m", "processing top/m" + pattern,
                   "processing top/m" + Walked("/deeper") + pattern,
                   "file top/m" + Walked("/deeper/c.txt")}));
}

}  // namespace
