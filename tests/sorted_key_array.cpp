// The key-ordered reference array (see sorted_key_array.h).
#include "tests/sorted_key_array.h"

#include <algorithm>
#include <vector>

namespace {

// Binary search over positions low..high (inclusive).
int32_t SearchRange(const VPtrArray<LevelKey>& array, const LevelKey* key, int32_t low,
                    int32_t high) {
  // If the key is not found, low is the insertion point. A key between positions 1 and 2 ends with
  // low = 2 and returns -3; an empty array gives high = -1 and returns -1, meaning insert at 0.
  while (low <= high) {
    int32_t middle = (low + high) / 2;
    int order = CompareLevelKeys(array[static_cast<uint32_t>(middle)], key);
    if (order < 0) {
      low = middle + 1;
    } else if (order > 0) {
      high = middle - 1;
    } else {
      return middle;
    }
  }
  return -1 - low;
}

bool EqualAt(const VPtrArray<LevelKey>& array, int32_t position, const LevelKey* key) {
  return CompareLevelKeys(array[static_cast<uint32_t>(position)], key) == 0;
}

}  // namespace

int32_t FindEqual(const VPtrArray<LevelKey>& array, const LevelKey* key) {
  return SearchRange(array, key, 0, static_cast<int32_t>(array.Count()) - 1);
}

int32_t FindFirstEqual(const VPtrArray<LevelKey>& array, const LevelKey* key) {
  int32_t hit = FindEqual(array, key);
  while (hit > 0 && EqualAt(array, hit - 1, key)) hit = SearchRange(array, key, 0, hit - 1);
  return hit;
}

int32_t FindLastEqual(const VPtrArray<LevelKey>& array, const LevelKey* key) {
  int32_t hit = FindEqual(array, key);
  int32_t last = static_cast<int32_t>(array.Count()) - 1;
  // This mirrors FindFirstEqual, searching the positions after hit until the next neighbour
  // differs or the end is reached.
  while (hit >= 0 && hit < last && EqualAt(array, hit + 1, key)) {
    hit = SearchRange(array, key, hit + 1, last);
  }
  return hit;
}

int32_t InsertSorted(VPtrArray<LevelKey>* array, LevelKey* entry) {
  int32_t found = FindLastEqual(*array, entry);
  // If an equal key exists, the entry goes after the last one. Otherwise the insertion point is
  // decoded: found = -3 gives position 2.
  int32_t position = found >= 0 ? found + 1 : -1 - found;
  if (!array->InsertAt(static_cast<uint32_t>(position), false)) return -1;
  (*array)[static_cast<uint32_t>(position)] = entry;
  return position;
}

void SortedEntries(const KeyIndex& index, VPtrArray<LevelKey>* sorted) {
  std::vector<LevelKey*> entries;
  for (uint32_t i = 0; i < index.Count(); ++i) entries.push_back(index.At(i));
  // Stable: equal keys keep the order they were entered in.
  std::stable_sort(entries.begin(), entries.end(), [](const LevelKey* a, const LevelKey* b) {
    return CompareLevelKeys(a, b) < 0;
  });
  sorted->Clear();
  sorted->Reserve(static_cast<uint32_t>(entries.size()));
  for (LevelKey* entry : entries) sorted->Add(entry);
}
