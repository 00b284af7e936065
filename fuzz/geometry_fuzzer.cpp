// Fuzz target: every level parsed from arbitrary bytes is normalized and
// keyed under every compare and strip mode, with and without its man, the
// man-reachability services are asked about its cells, and its identity is
// made.
#include <cstdio>
#include <cstring>

#include "fuzz/fuzz_input_file.h"
#include "geometry/level_identity.h"
#include "geometry/level_key.h"
#include "levels/collection_reader.h"

namespace {

void KeyEveryMode(const char* path) {
  static const char kCompareModes[] = {0, 'E', 'T', 'i'};
  for (char compareMode : kCompareModes) {
    for (int stripMode = 0; stripMode <= 2; ++stripMode) {
      c_SokobanCollection collection;
      if (!ReadCollection(&collection, path)) return;
      GeometryOptions options;
      options.compareMode = compareMode;
      options.stripMode = stripMode;
      // The pictures of both kinds, so that the printer meets every grid too.
      options.cleanedPrint = stripMode == 1 ? 'd' : 'D';
      options.normalizedPrint = stripMode == 2 ? 'n' : 'N';
      for (uint32_t i = 0; i < collection.levels.Count(); ++i) {
        c_SokobanLevel* level = collection.LevelAt(i);
        if (level == nullptr || level->manPos <= 0) continue;
        // Every level with a man has an identity of 16 digits, whatever its mode.
        if (LevelIdentity(*level).size() != 16) __builtin_trap();
        LevelKey* key = MakeLevelKey(level, options);
        int32_t cells = level->width * level->height;
        int32_t mapped = KeyPositionToGrid(key->normManPos < 0 ? 0 : key->normManPos,
                                           key->normWidth, key->normHeight, level);
        // The canonical grid is the trimmed level turned: it holds no more
        // cells, and its man maps back onto the level's man unless cleaning
        // moved him (or the targets-only mode trimmed him away).
        if (static_cast<int64_t>(key->normWidth) * key->normHeight > cells) __builtin_trap();
        if (compareMode != 'T' && !key->manMoved && mapped != level->manPos) __builtin_trap();
        if (CompareLevelKeys(key, key) != 0) __builtin_trap();
        ManDistance(level, level->manPos, mapped);
        ManDistance(level, level->manPos, cells - 1);
        level->manPos |= 0x80000000;
        LevelKey* manless = MakeLevelKey(level, options);
        if (CompareLevelKeys(key, manless) != 0 && compareMode != 0 && compareMode != 'i') {
          // Ignoring the man changes nothing but the man in modes without cleaning.
          __builtin_trap();
        }
        delete manless;
        delete key;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;  // large grids only slow the search down
  KeyEveryMode(WriteFuzzInput(data, size));
  return 0;
}
