// The canonical form does not depend on how a level is turned or mirrored,
// where it stands in its text, or what decorates it outside its outer wall:
// checked on real levels of the shared corpus. Each sampled level is drawn
// back as text, turned into all eight orientations and also shifted and
// decorated, and every copy must give a key equal to the original's, with
// the man on the same canonical cell.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "geometry/examine.h"
#include "tests/corpus_levels.h"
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
  corpus::ForEachSampledLevel(dir, kSampleStep, [&](const std::string& id,
                                                    const c_SokobanLevel& level) {
    if (level.manPos <= 0 || kOrderDependent.count(id)) return;
    const Rows text = corpus::TextOf(level);
    const Entry original = KeyOf(text);
    ASSERT_TRUE(original.built) << id;
    ++levels;
    std::vector<std::pair<std::string, Rows>> variants = corpus::TurnedCopies(text);
    // Decoration outside the walls reaches the man only in an open level.
    if (!original.exam.notClosed) variants.emplace_back("decorated", corpus::Decorated(text));
    for (const auto& variant : variants) {
      ++copies;
      const std::string what = Disagreement(original, variant.second);
      if (!what.empty()) failures.push_back(id + ", " + variant.first + ": " + what);
    }
  });
  RecordProperty("levels", static_cast<int>(levels));
  RecordProperty("copies", static_cast<int>(copies));
  EXPECT_GT(levels, 0u);
  std::string list;
  for (const std::string& failure : failures) list += "  " + failure + "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " copies differ:\n" << list;
}

}  // namespace
