// The similarity search checked against the plain way: every pair of
// levels compared in full. It reads the JSON report of a collection pass
// run with -c -* --similar=P (every similar level listed), examines each
// compared level again from its file, compares it with every level before
// it whose width and height agree in some orientation, and checks that the
// report's similar entries are exactly the pairs found so, with the same
// number of differing cells.
//
//   sokotwin -c -cFOLDER -* --similar=P --json=report.jsonl >/dev/null
//   similar_brute_force report.jsonl P
//
// Prints the counts and each disagreement; exit 0 when both agree, 1 when
// not, 2 on wrong use.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "geometry/canonical_form.h"
#include "geometry/examine.h"
#include "geometry/similarity.h"
#include "levels/collection_reader.h"
#include "levels/level.h"

namespace {

struct Compared {
  std::string path;
  int level = 0;
  CanonicalForm form;
  SimilarBoard board;
  // The report's similar entries: (index of the earlier level, cells).
  std::set<std::pair<size_t, int>> reported;
};

CanonicalFormView View(const CanonicalForm& form) {
  return CanonicalFormView{form.packed.get(), form.packedSize, form.normWidth, form.normHeight,
                           form.normManPos};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s REPORT.jsonl PERCENT\n", argv[0]);
    return 2;
  }
  const int percent = atoi(argv[2]);
  std::ifstream in(argv[1]);
  if (!in || percent < 50 || percent > 99) {
    fprintf(stderr, "usage: %s REPORT.jsonl PERCENT (50 to 99)\n", argv[0]);
    return 2;
  }
  std::map<std::string, std::string> fullPaths;
  std::map<std::pair<std::string, int>, size_t> indexOf;
  std::vector<std::unique_ptr<Compared>> levels;
  std::vector<nlohmann::json> similarEntries;
  std::string line;
  while (std::getline(in, line)) {
    const nlohmann::json record = nlohmann::json::parse(line);
    if (record["type"] == "file" && record["status"] == "read") {
      fullPaths[record["path"].get<std::string>()] = record["full_path"].get<std::string>();
    }
    if (record["type"] != "level" || record["pass"] != "collection" || !record["compared"] ||
        record["key"].is_null()) {
      continue;
    }
    auto compared = std::make_unique<Compared>();
    compared->path = record["path"].get<std::string>();
    compared->level = record["level"].get<int>();
    indexOf[{compared->path, compared->level}] = levels.size();
    levels.push_back(std::move(compared));
    similarEntries.push_back(record["similar"]);
  }
  // Examined again, one file at a time, in the order of the report.
  std::unique_ptr<c_SokobanCollection> collection;
  std::string readPath;
  GeometryWorkspace workspace;
  for (auto& compared : levels) {
    if (compared->path != readPath) {
      collection = std::make_unique<c_SokobanCollection>();
      if (!ReadCollection(collection.get(), fullPaths[compared->path].c_str())) {
        fprintf(stderr, "cannot read %s\n", compared->path.c_str());
        return 2;
      }
      readPath = compared->path;
    }
    const c_SokobanLevel* level = collection->LevelAt(static_cast<uint32_t>(compared->level - 1));
    if (level == nullptr) {
      fprintf(stderr, "no level %d in %s\n", compared->level, compared->path.c_str());
      return 2;
    }
    Examination exam = Examine(*level, GeometryOptions(), false, &workspace);
    compared->form = std::move(exam.form);
    MakeSimilarBoard(View(compared->form), true, &compared->board);
  }
  size_t reportedPairs = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    for (const nlohmann::json& entry : similarEntries[i]) {
      const auto earlier =
          indexOf.find({entry["path"].get<std::string>(), entry["level"].get<int>()});
      if (earlier == indexOf.end()) {
        fprintf(stderr, "unknown level in a similar entry: %s\n", entry.dump().c_str());
        return 1;
      }
      levels[i]->reported.insert({earlier->second, entry["differing_cells"].get<int>()});
      ++reportedPairs;
    }
  }
  // Every pair, in full.
  size_t foundPairs = 0;
  size_t missing = 0;
  size_t extra = 0;
  size_t levelsWithSimilar = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const Compared& own = *levels[i];
    const int32_t limit = DifferenceLimit(own.board.CellCount(), percent);
    std::set<std::pair<size_t, int>> found;
    for (size_t j = 0; j < i; ++j) {
      const Compared& other = *levels[j];
      if (other.board.CellCount() != own.board.CellCount()) continue;
      if (CompareCanonicalForms(own.form, other.form) == 0) continue;
      const Similarity similarity = CompareBoards(own.board, other.board, limit);
      if (similarity.differences >= 0) found.insert({j, similarity.differences});
    }
    foundPairs += found.size();
    if (!found.empty()) ++levelsWithSimilar;
    for (const auto& pair : found) {
      if (own.reported.count(pair) == 0) {
        ++missing;
        printf("missing: %s %d ~ %s %d (%d cells)\n", own.path.c_str(), own.level,
               levels[pair.first]->path.c_str(), levels[pair.first]->level, pair.second);
      }
    }
    for (const auto& pair : own.reported) {
      if (found.count(pair) == 0) {
        ++extra;
        printf("not similar: %s %d ~ %s %d (%d cells)\n", own.path.c_str(), own.level,
               levels[pair.first]->path.c_str(), levels[pair.first]->level, pair.second);
      }
    }
  }
  printf("levels compared: %zu; similar pairs: %zu by brute force, %zu reported; levels with "
         "similar ones: %zu; missing %zu, not similar %zu\n",
         levels.size(), foundPairs, reportedPairs, levelsWithSimilar, missing, extra);
  return missing == 0 && extra == 0 ? 0 : 1;
}
