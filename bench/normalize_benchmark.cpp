// Micro benchmarks on real levels from the shared corpus: normalizing a
// level and making its key (the work done once per level of a library),
// making its identity, and entering keys into the level index, against a
// plain array kept in key order, to show how each grows with the number of
// keys.
//
// The corpus is looked for in SOKOTWIN_CORPUS (environment) or beside the
// repository; without it every benchmark is skipped with a message.
#include <benchmark/benchmark.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "geometry/examine.h"
#include "geometry/level_identity.h"
#include "levels/collection_reader.h"
#include "search/key_index.h"
#include "search/level_key.h"
#include "tests/sorted_key_array.h"

namespace {

std::string CorpusDir(const char* name) {
  const char* root = getenv("SOKOTWIN_CORPUS");
  std::string dir = std::string(root ? root : SOKOTWIN_CORPUS_DIR) + "/" + name;
  DIR* folder = opendir(dir.c_str());
  if (folder == nullptr) return "";
  closedir(folder);
  return dir;
}

// The names of the files of a folder in byte order, as the program walks it.
std::vector<std::string> FilesOf(const std::string& dir) {
  std::vector<std::string> names;
  DIR* folder = opendir(dir.c_str());
  if (folder == nullptr) return names;
  while (dirent* entry = readdir(folder)) {
    if (entry->d_name[0] != '.') names.push_back(dir + "/" + entry->d_name);
  }
  closedir(folder);
  std::sort(names.begin(), names.end());
  return names;
}

// The levels with a man of the first `files` files of a corpus folder.
class LevelSample {
 public:
  LevelSample(const char* corpus, size_t files) {
    std::string dir = CorpusDir(corpus);
    if (dir.empty()) return;
    std::vector<std::string> names = FilesOf(dir);
    if (names.size() > files) names.resize(files);
    for (const std::string& name : names) {
      auto collection = std::make_unique<c_SokobanCollection>();
      if (!ReadCollection(collection.get(), name.c_str())) continue;
      for (uint32_t i = 0; i < collection->levels.Count(); ++i) {
        c_SokobanLevel* level = collection->LevelAt(i);
        if (level != nullptr && level->manPos > 0) levels.push_back(level);
      }
      collections.push_back(std::move(collection));
    }
  }
  std::vector<std::unique_ptr<c_SokobanCollection>> collections;
  std::vector<c_SokobanLevel*> levels;
};

const LevelSample& Sample(int corpus) {
  static const LevelSample xsb("xsb", 1000);
  static const LevelSample boxoban("boxoban", 64);
  return corpus == 0 ? xsb : boxoban;
}

// Runs work on one level of the sample per iteration, going round it.
template <typename Work>
void RoundTheSample(benchmark::State& state, int corpus, Work work) {
  const LevelSample& sample = Sample(corpus);
  if (sample.levels.empty()) {
    state.SkipWithError("the level corpus is absent (../shared/corpus)");
    return;
  }
  size_t next = 0;
  for (auto _ : state) {
    work(sample.levels[next]);
    if (++next == sample.levels.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::to_string(sample.levels.size()) + " levels");
}

// Examines and keys one level per iteration.
void BM_NormalizeAndKey(benchmark::State& state, int corpus, CompareMode compareMode) {
  GeometryOptions options;
  options.compareMode = compareMode;
  GeometryWorkspace workspace;
  RoundTheSample(state, corpus, [&](c_SokobanLevel* level) {
    Examination exam = Examine(*level, options, false, &workspace);
    std::unique_ptr<LevelKey> key = MakeLevelKey(*level, 1, &exam);
    benchmark::DoNotOptimize(key->form.packed);
  });
}
BENCHMARK_CAPTURE(BM_NormalizeAndKey, xsb, 0, CompareMode::kDefault);
BENCHMARK_CAPTURE(BM_NormalizeAndKey, xsb_internal_walls, 0, CompareMode::kInternalWallsOff);
BENCHMARK_CAPTURE(BM_NormalizeAndKey, xsb_targets_only, 0, CompareMode::kTargetsOnly);
BENCHMARK_CAPTURE(BM_NormalizeAndKey, boxoban, 1, CompareMode::kDefault);

// The identity of one level per iteration: what naming every level in a
// report adds to its normalization.
void BM_LevelIdentity(benchmark::State& state, int corpus) {
  RoundTheSample(state, corpus, [](c_SokobanLevel* level) {
    benchmark::DoNotOptimize(LevelIdentity(*level));
  });
}
BENCHMARK_CAPTURE(BM_LevelIdentity, xsb, 0);
BENCHMARK_CAPTURE(BM_LevelIdentity, boxoban, 1);

// The keys of the boxoban sample, made once.
const std::vector<LevelKey*>& SampleKeys() {
  static const std::vector<LevelKey*> keys = [] {
    std::vector<LevelKey*> made;
    GeometryWorkspace workspace;
    for (c_SokobanLevel* level : Sample(1).levels) {
      Examination exam = Examine(*level, GeometryOptions(), false, &workspace);
      made.push_back(MakeLevelKey(*level, 1, &exam).release());
    }
    return made;
  }();
  return keys;
}

// Enters n keys of real levels into the level index.
void BM_EnterKeyIndex(benchmark::State& state) {
  const std::vector<LevelKey*>& keys = SampleKeys();
  const size_t n = static_cast<size_t>(state.range(0));
  if (keys.size() < n) {
    state.SkipWithError("the level corpus is absent or too small (../shared/corpus)");
    return;
  }
  for (auto _ : state) {
    KeyIndex index;
    for (size_t i = 0; i < n; ++i) index.Insert(*keys[i]);
    uint32_t cursor = 0;
    benchmark::DoNotOptimize(index.FindFirstEqual(*keys[n / 2], &cursor));
    state.PauseTiming();
    index.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
  state.SetComplexityN(static_cast<int64_t>(n));
}
BENCHMARK(BM_EnterKeyIndex)->RangeMultiplier(8)->Range(1000, 64000)->Complexity();

// The same keys into an array kept in key order, each one inserted behind
// its equals: every insertion moves the slots behind it.
void BM_EnterSortedArray(benchmark::State& state) {
  const std::vector<LevelKey*>& keys = SampleKeys();
  const size_t n = static_cast<size_t>(state.range(0));
  if (keys.size() < n) {
    state.SkipWithError("the level corpus is absent or too small (../shared/corpus)");
    return;
  }
  for (auto _ : state) {
    VPtrArray<LevelKey> array(false);
    for (size_t i = 0; i < n; ++i) InsertSorted(&array, keys[i]);
    benchmark::DoNotOptimize(FindFirstEqual(array, keys[n / 2]));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
  state.SetComplexityN(static_cast<int64_t>(n));
}
BENCHMARK(BM_EnterSortedArray)->RangeMultiplier(8)->Range(1000, 64000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
