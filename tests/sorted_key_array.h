// An array of entries kept in key order, with its binary searches: the
// reference that the hashed key index is checked and measured against (it
// must hold its entries as such an array filled by InsertSorted would).
#ifndef SOKOTWIN_TESTS_SORTED_KEY_ARRAY_H_
#define SOKOTWIN_TESTS_SORTED_KEY_ARRAY_H_

#include <cstdint>

#include "base/ptr_array.h"
#include "search/key_index.h"
#include "search/level_key.h"

// Binary search: a position whose key equals key, or -1 - p with p the
// position where key would be inserted.
int32_t FindEqual(const VPtrArray<LevelKey>& array, const LevelKey* key);
// The lowest (oldest) / highest position with an equal key; as FindEqual
// when there is none.
int32_t FindFirstEqual(const VPtrArray<LevelKey>& array, const LevelKey* key);
int32_t FindLastEqual(const VPtrArray<LevelKey>& array, const LevelKey* key);
// Inserts entry behind every equal key (so equal keys keep the order they
// came in); the position, or -1 when the slot could not be made.
int32_t InsertSorted(VPtrArray<LevelKey>* array, LevelKey* entry);

// The entries of index in key order, equal keys oldest first (not owning).
void SortedEntries(const KeyIndex& index, VPtrArray<LevelKey>* sorted);

#endif  // SOKOTWIN_TESTS_SORTED_KEY_ARRAY_H_
