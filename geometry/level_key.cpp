// LevelKey: making a key from a level, the key order, and the two services
// that judge the men of equal levels (see level_key.h).
#include "geometry/level_key.h"

#include <cstdlib>
#include <cstring>

#include "geometry/normalize.h"
#include "geometry/scratch.h"
#include "levels/cell.h"

LevelKey::~LevelKey() {
  free(packed);
  packed = nullptr;
}

void StripLevel(c_SokobanLevel* level, uint8_t mask) {
  const size_t cells = CellCount(level->width, level->height);
  if (!level->grid || cells == 0) return;
  const size_t width = static_cast<size_t>(level->width);
  const size_t height = static_cast<size_t>(level->height);
  ForEachInterior(width, height, [&](size_t cell) {
    level->grid[cell] &= static_cast<uint8_t>(~mask);
  });
}

namespace {

// The packed form comes in a block sized for the worst case of its grid,
// several times what it holds. A key lives until the end of the run, so it
// keeps a block of the form's own size: the big one goes back to the heap
// at once, where the next level's packing finds it.
uint8_t* KeepOnlyPackedBytes(uint8_t* packed, int32_t packedSize) {
  if (packed == nullptr) return nullptr;
  const size_t bytes = packedSize > 0 ? static_cast<size_t>(packedSize) : 1;
  uint8_t* exact = static_cast<uint8_t*>(malloc(bytes));
  if (exact == nullptr) return packed;  // keep the big block rather than nothing
  memcpy(exact, packed, packedSize > 0 ? bytes : 0);
  free(packed);
  return exact;
}

}  // namespace

LevelKey* MakeLevelKey(c_SokobanLevel* level, const GeometryOptions& options) {
  LevelKey* key = new LevelKey;
  if (options.stripMode == 1) StripLevel(level, kBox);
  if (options.stripMode == 2) StripLevel(level, kBox | kTarget);
  if (!level->packed) key->manMoved = Normalize(level, options);
  key->normWidth = level->normWidth;
  key->normHeight = level->normHeight;
  key->normManPos = level->normManPos;
  key->normTransform = level->normTransform;
  key->packed = KeepOnlyPackedBytes(level->packed, level->packedSize);
  key->packedSize = level->packedSize;
  level->packed = nullptr;
  level->packedSize = 0;
  key->firstLine = level->firstLine;
  key->lastLine = level->lastLine;
  key->freeBoxCount = level->freeBoxCount;
  return key;
}

int CompareLevelKeys(const LevelKey* a, const LevelKey* b) {
  if (a == b) return 0;
  if (!a) return -1;
  if (!b) return 1;
  if (a->packedSize != b->packedSize) return a->packedSize < b->packedSize ? -1 : 1;
  if (a->normWidth != b->normWidth) return a->normWidth < b->normWidth ? -1 : 1;
  if (a->normHeight != b->normHeight) return a->normHeight < b->normHeight ? -1 : 1;
  if (a->packedSize <= 0) return 0;
  const int order = memcmp(a->packed, b->packed, static_cast<size_t>(a->packedSize));
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int32_t KeyPositionToGrid(int32_t p, int32_t widthN, int32_t heightN,
                          const c_SokobanLevel* level) {
  if (widthN <= 0 || heightN <= 0 || p < 0) return -1;
  int64_t r = p / widthN;
  int64_t c = p % widthN;
  if (r >= heightN) return -1;
  const uint32_t t = level->normTransform;
  if (t & 1) r = heightN - 1 - r;
  if (t & 2) c = widthN - 1 - c;
  const int64_t row = (t < 4 ? r : c) + level->trimTop;
  const int64_t column = (t < 4 ? c : r) + level->trimLeft;
  if (row < 0 || row >= level->height || column < 0 || column >= level->width) return -1;
  const int64_t index = row * level->width + column;
  return index > INT32_MAX ? -1 : static_cast<int32_t>(index);
}

namespace {

bool InsideGrid(const c_SokobanLevel* level, int32_t cell) {
  return cell >= 0 && static_cast<size_t>(cell) < CellCount(level->width, level->height);
}

// Breadth-first walk of the man through free cells of work, generation by
// generation; the number of moves to target, or -1 when he cannot get there.
int32_t WalkDistance(uint8_t* work, size_t width, size_t start, size_t target, size_t* queue) {
  size_t head = 0;
  size_t tail = 0;
  queue[tail++] = start;
  int64_t moves = 0;
  while (head < tail) {
    ++moves;
    const size_t generationEnd = tail;
    while (head < generationEnd) {
      const size_t cell = queue[head++];
      const size_t neighbours[4] = {cell - 1, cell + 1, cell - width, cell + width};
      for (size_t next : neighbours) {
        if (next == target) return moves > INT32_MAX ? INT32_MAX : static_cast<int32_t>(moves);
      }
      for (size_t next : neighbours) {
        if (!IsFree(work[next])) continue;
        work[next] = kVisitMark;
        queue[tail++] = next;
      }
    }
  }
  return -1;
}

}  // namespace

int32_t ManDistance(const c_SokobanLevel* level, int32_t start, int32_t target) {
  if (!level->grid || !InsideGrid(level, start) || !InsideGrid(level, target)) return -1;
  if (!IsFree(level->grid[start]) || !IsFree(level->grid[target])) return -1;
  if (start == target) return 0;
  SetUpScratch(level, level->width, level->height, level->grid);
  GeometryScratch& scratch = Scratch();
  scratch.work[start] = kVisitMark;
  const int32_t moves = WalkDistance(scratch.work.data(), scratch.width, start, target,
                                     scratch.indices.data());
  ReleaseWorkCopy();
  return moves;
}
