// KeyIndex: entries (LevelKey) kept for the duplicate search, owned by it,
// found by their canonical form. It is a hash of the canonical form onto
// runs of equal entries in the order they were entered: finding the oldest
// equal entry and entering one behind its equals cost the same whatever the
// index holds, where an array kept in key order would move every slot
// behind the insertion point (quadratic in the size of a large library).
// The entries also stand in the order they were entered, by position.
//
// Memory: the index keeps a copy of each entry in blocks of fixed-size
// slots, and its packed bytes in byte blocks, so that an entry costs no
// allocation of its own; a kept entry never moves until Clear, so that
// pointers to it (matches, groups) stay valid. The table holds one 32-bit
// position per slot; the hash and the link to the next equal entry stand
// beside the entry in its slot.
#ifndef SOKOTWIN_SEARCH_KEY_INDEX_H_
#define SOKOTWIN_SEARCH_KEY_INDEX_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "search/byte_blocks.h"
#include "search/level_key.h"

class KeyIndex {
 public:
  KeyIndex() = default;
  KeyIndex(const KeyIndex&) = delete;
  KeyIndex& operator=(const KeyIndex&) = delete;

  uint32_t Count() const { return count_; }
  // The entry entered position-th, from 0.
  LevelKey* At(uint32_t position) const { return &SlotAt(position).entry; }

  // The oldest entry whose key equals key, or null; *cursor is set for
  // NextEqual, which gives the following equal entries one by one (null
  // after the last).
  LevelKey* FindFirstEqual(const LevelKey& key, uint32_t* cursor) const;
  LevelKey* NextEqual(uint32_t* cursor) const;

  // Keeps a copy of entry, its packed bytes included, behind every entry
  // with an equal key: the copy, or null when there was no memory to keep
  // it (nothing is changed then).
  LevelKey* Insert(const LevelKey& entry);

  // Deletes every entry and gives their memory back.
  void Clear();

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  // Marks the newest entry of a run: its link holds the position of the
  // run's oldest entry.
  static constexpr uint32_t kNewest = 0x80000000u;
  static constexpr uint32_t kSlotsPerBlock = 1024;

  struct Slot {
    LevelKey entry;
    uint32_t nextEqual = kNone;  // the next equal entry's position, or kNewest | oldest
    uint32_t hash = 0;           // settles most probes without the key itself
  };

  Slot& SlotAt(uint32_t position) const {
    return blocks_[position / kSlotsPerBlock][position % kSlotsPerBlock];
  }
  // The table slot of key's run, or the empty one where it would go.
  size_t TableSlotOf(const LevelKey& key, uint32_t hash) const;
  // Makes room for one more entry (and run) before anything is changed.
  bool Reserve();
  void Rehash(size_t slots);

  std::vector<std::unique_ptr<Slot[]>> blocks_;  // the entries in entry order
  ByteBlocks packed_;                            // their packed bytes
  // Open addressing, a power of two in size: position + 1 of the newest
  // entry of a run, 0 for an empty slot.
  std::vector<uint32_t> table_;
  uint32_t count_ = 0;
  uint32_t runs_ = 0;  // table slots in use
};

#endif  // SOKOTWIN_SEARCH_KEY_INDEX_H_
