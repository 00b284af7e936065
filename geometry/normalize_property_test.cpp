// The canonical form does not depend on how a level is turned or mirrored,
// where it stands in its text, or what decorates it outside its outer wall:
// checked on real levels of the shared corpus. Each sampled level is drawn
// back as text, turned into all eight orientations and also shifted and
// decorated, and every copy must give a key equal to the original's, with
// the man on the same canonical cell.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/drawn_levels.h"
#include "geometry/examine.h"
#include "levels/collection_reader.h"
#include "tests/test_support.h"

namespace {

using drawn::Rows;

// Levels whose copies differ only because a rule depends on scan or trial
// order, which normalization keeps on purpose (file name and level number).
// With a step of 1 the whole corpus is checked, and these are all there are.
const std::set<std::string> kOrderDependent = {
    // ".$@$." in one row: the row and its transposition (a column) pack to
    // the same bytes with the man at the same index, so orientation 0 wins
    // by trial order and a copy drawn upright keeps its upright shape: its
    // key differs in width and height.
    "Spiros01.xsb #150",
};

// Every 25th level of every file, starting with the first.
constexpr uint32_t kSampleStep = 25;

std::vector<std::string> CollectionFiles(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* folder = opendir(dir.c_str())) {
    while (dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xsb") == 0) names.push_back(name);
    }
    closedir(folder);
  }
  std::sort(names.begin(), names.end());
  return names;
}

char CellCharacter(uint8_t cell, bool man) {
  if (cell & 0x1F) return '#';
  const bool box = cell & 0x20;
  const bool target = cell & 0x40;
  if (man) return target ? '+' : '@';
  if (box) return target ? '*' : '$';
  return target ? '.' : '-';
}

// The level's text as the builder would read it back: floor as '-', so
// that no row loses its ends.
Rows TextOf(const c_SokobanLevel& level) {
  Rows rows;
  for (int32_t row = 1; row + 1 < level.height; ++row) {
    std::string text;
    for (int32_t column = 1; column + 1 < level.width; ++column) {
      const int32_t cell = row * level.width + column;
      text += CellCharacter(level.grid[cell], cell == level.manPos);
    }
    rows.push_back(text);
  }
  return rows;
}

// The builder cuts the common left margin up to the first '#': text whose
// first column has none would lose cells.
bool BuildsWhole(const Rows& rows) {
  return std::any_of(rows.begin(), rows.end(),
                     [](const std::string& row) { return !row.empty() && row[0] == '#'; });
}

// Shifted right and down, with walls, floor, a box and a target around.
Rows Decorated(const Rows& rows) {
  Rows result = {"#  $  .  ---", "--", "   ##"};
  for (const std::string& row : rows) result.push_back("#-$ " + row + " $-#");
  result.push_back("  ## $$ .");
  return result;
}

struct Entry {
  bool built = false;
  Examination exam;
};

Entry KeyOf(const Rows& rows) {
  auto level = drawn::Level(rows);
  Entry entry;
  if (!level) return entry;
  GeometryWorkspace workspace;
  entry.exam = Examine(*level, GeometryOptions(), false, &workspace);
  entry.built = true;
  return entry;
}

// Empty when the copy agrees with the original, else what differs.
std::string Disagreement(const Entry& original, const Rows& rows) {
  const Entry copy = KeyOf(rows);
  if (!copy.built) return "no level";
  if (CompareCanonicalForms(original.exam.form, copy.exam.form) != 0) return "key";
  if (original.exam.form.normManPos != copy.exam.form.normManPos) return "man";
  return "";
}

TEST(NormalizePropertyTest, TurnsMirrorsShiftsAndDecorationGiveTheSameKey) {
  const std::string dir = test_support::CorpusDir("xsb");
  if (dir.empty()) GTEST_SKIP() << "no level corpus at ../shared/corpus/xsb beside the source tree";
  size_t levels = 0;
  size_t copies = 0;
  std::vector<std::string> failures;
  for (const std::string& name : CollectionFiles(dir)) {
    c_SokobanCollection collection;
    if (!ReadCollection(&collection, (dir + "/" + name).c_str())) continue;
    for (uint32_t i = 0; i < collection.levels.Count(); i += kSampleStep) {
      const c_SokobanLevel* level = collection.LevelAt(i);
      const std::string id = name + " #" + std::to_string(i + 1);
      if (!level || level->manPos <= 0 || kOrderDependent.count(id)) continue;
      const Rows text = TextOf(*level);
      const Entry original = KeyOf(text);
      ASSERT_TRUE(original.built) << id;
      ++levels;
      std::vector<std::pair<std::string, Rows>> variants;
      for (uint32_t t = 0; t < 8; ++t) {
        Rows turned = drawn::OrientRows(text, t);
        if (BuildsWhole(turned)) variants.emplace_back("orientation " + std::to_string(t), turned);
      }
      // Decoration outside the walls reaches the man only in an open level.
      if (!original.exam.notClosed) variants.emplace_back("decorated", Decorated(text));
      for (const auto& variant : variants) {
        ++copies;
        const std::string what = Disagreement(original, variant.second);
        if (!what.empty()) failures.push_back(id + ", " + variant.first + ": " + what);
      }
    }
  }
  RecordProperty("levels", static_cast<int>(levels));
  RecordProperty("copies", static_cast<int>(copies));
  EXPECT_GT(levels, 0u);
  std::string list;
  for (const std::string& failure : failures) list += "  " + failure + "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " copies differ:\n" << list;
}

}  // namespace
