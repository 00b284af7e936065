// The level identity does not depend on how a level is turned or mirrored,
// where it stands in its text, what decorates it outside its outer wall, or
// on which cell of his area the man stands: checked on real levels of the
// shared corpus. Each sampled level is drawn back as text, also with its man
// moved to another cell he can walk to without pushing; both are turned
// into all eight orientations and shifted and decorated, and every copy
// must have the identity of the level as read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geometry/examine.h"
#include "geometry/level_identity.h"
#include "geometry/man_distance.h"
#include "tests/corpus_levels.h"
#include "tests/test_support.h"

namespace {

using drawn::Rows;
using Copies = std::vector<std::pair<std::string, Rows>>;

// Every 25th level of every file, starting with the first.
constexpr uint32_t kSampleStep = 25;

// Whether the man's area is closed by walls inside the text, as
// normalization judges it; only then is decoration outside the walls out
// of his reach.
bool IsClosed(const Rows& rows) {
  auto level = drawn::Level(rows);
  GeometryWorkspace workspace;
  return !Examine(*level, GeometryOptions(), false, &workspace).notClosed;
}

// The last cell of the grid, other than the man's own, that he can walk to
// without pushing; -1 when there is none.
int32_t OtherManCell(const c_SokobanLevel& level) {
  GeometryWorkspace workspace;
  for (int32_t cell = level.width * level.height - 1; cell > 0; --cell) {
    if (cell != level.manPos && ManDistance(level, level.manPos, cell, &workspace) > 0) {
      return cell;
    }
  }
  return -1;
}

// The turned copies of text, and the shifted and decorated one when the
// level is closed, each name prefixed with what.
void AddCopies(const std::string& what, const Rows& text, Copies* copies) {
  Copies added = corpus::TurnedCopies(text);
  if (IsClosed(text)) added.emplace_back("decorated", corpus::Decorated(text));
  for (auto& copy : added) copies->emplace_back(what + copy.first, std::move(copy.second));
}

TEST(LevelIdentityPropertyTest, TurnsMirrorsShiftsDecorationAndTheMansCellKeepTheIdentity) {
  const std::string dir = test_support::CorpusDir("xsb");
  if (dir.empty()) GTEST_SKIP() << "no level corpus at ../shared/corpus/xsb beside the source tree";
  size_t levels = 0;
  size_t copiesChecked = 0;
  size_t menMoved = 0;
  std::vector<std::string> failures;
  corpus::ForEachSampledLevel(dir, kSampleStep, [&](const std::string& id,
                                                    const c_SokobanLevel& level) {
    if (level.manPos <= 0) return;
    const std::string identity = LevelIdentity(level);
    ASSERT_EQ(identity.size(), 16u) << id;
    ++levels;
    Copies copies;
    AddCopies("", corpus::TextOf(level), &copies);
    const int32_t other = OtherManCell(level);
    if (other > 0) {
      ++menMoved;
      AddCopies("man moved, ", corpus::TextOf(level, other), &copies);
    }
    for (const auto& copy : copies) {
      ++copiesChecked;
      const std::string copyIdentity = LevelIdentity(*drawn::Level(copy.second));
      if (copyIdentity != identity) {
        failures.push_back(id + ", " + copy.first + ": " + copyIdentity + " for " + identity);
      }
    }
  });
  RecordProperty("levels", static_cast<int>(levels));
  RecordProperty("copies", static_cast<int>(copiesChecked));
  EXPECT_GT(levels, 0u);
  EXPECT_GT(menMoved, 0u);
  std::string list;
  for (const std::string& failure : failures) list += "  " + failure + "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " copies differ:\n" << list;
}

}  // namespace
