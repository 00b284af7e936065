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
// pointers to it (matches, groups) stay valid. The hash and the link to
// the next equal entry stand beside the entry in its slot. The table
// holds one 32-bit word per slot: the position of a run's newest entry
// in its low bits (as many as the table has slots: 2^bits slots), and the
// high bits of the run's hash above them, which the slot's place does not
// tell; a probe reads the entries themselves only where those bits are
// equal. Up to three quarters of the table is used, were every entry a run
// of its own: a probe's slots stay in one cache line or two.
//
// Time: entering is bound by the memory reads of the probes, one random
// read of the table per entry. Entries are therefore put into the table
// when they are first searched for, not when they are entered: a
// collection entered whole and searched afterwards goes in at once, with
// the table slots of the entries ahead read in advance. Where searches and
// entries alternate (-c), each search puts in the entries before it.
// Until the first search the table is only reserved, not written: its
// memory is not taken while the entries are being entered.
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
    uint32_t hash = 0;
  };
  // Slots are made as entries are entered: a new block is not written
  // over before it is used. Slot is trivially destructible.
  struct FreeBlock {
    void operator()(Slot* block) const { ::operator delete(block); }
  };

  Slot& SlotAt(uint32_t position) const {
    return blocks_[position / kSlotsPerBlock].get()[position % kSlotsPerBlock];
  }
  // The table slot of key's run, or the empty one where it would go.
  size_t TableSlotOf(const LevelKey& key, uint32_t hash) const;
  // Puts every entry not yet in the table into it, in entry order.
  void Settle() const;
  void Place(uint32_t position) const;
  // Makes room for one more entry (and run) before anything is changed.
  bool Reserve();
  // A table of slots slots holding the runs of the entries in the table.
  void Rehash(size_t slots);
  // The low bits of a table word (the newest entry's position + 1; the
  // rest holds the high bits of the run's hash).
  uint32_t PositionBits() const { return static_cast<uint32_t>(table_.size() - 1); }

  std::vector<std::unique_ptr<Slot, FreeBlock>> blocks_;  // the entries in entry order
  ByteBlocks packed_;                            // their packed bytes
  // Open addressing, tableSlots_ in size (a power of two), large enough for
  // every entry however many runs they make, and reserved at that size so
  // that Settle needs no memory; 0 is an empty slot. The table and the
  // links of the entries not yet in it are filled by the first search after
  // they were entered: the index is the same to its users either way. It is
  // never searched from two threads at once.
  mutable std::vector<uint32_t> table_;
  size_t tableSlots_ = 0;
  uint32_t count_ = 0;
  mutable uint32_t settled_ = 0;  // the entries before this position are in the table
};

#endif  // SOKOTWIN_SEARCH_KEY_INDEX_H_
