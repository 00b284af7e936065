// KeyIndex: entries (LevelKey) kept for the duplicate search, owned by it,
// found by their canonical form. It is a hash of the canonical form onto
// runs of equal entries in the order they were entered: finding the oldest
// equal entry and entering one behind its equals cost the same whatever the
// index holds, where an array kept in key order would move every slot
// behind the insertion point (quadratic in the size of a large library).
// The entries also stand in the order they were entered, by position.
#ifndef SOKOTWIN_SEARCH_KEY_INDEX_H_
#define SOKOTWIN_SEARCH_KEY_INDEX_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "search/level_key.h"

class KeyIndex {
 public:
  KeyIndex() = default;
  ~KeyIndex() { Clear(); }
  KeyIndex(const KeyIndex&) = delete;
  KeyIndex& operator=(const KeyIndex&) = delete;

  uint32_t Count() const { return static_cast<uint32_t>(order_.size()); }
  // The entry entered position-th, from 0.
  LevelKey* At(uint32_t position) const { return order_[position].get(); }

  // The oldest entry whose key equals key, or null; *cursor is set for
  // NextEqual, which gives the following equal entries one by one (null
  // after the last).
  LevelKey* FindFirstEqual(const LevelKey& key, uint32_t* cursor) const;
  LevelKey* NextEqual(uint32_t* cursor) const;

  // Enters entry behind every entry with an equal key and takes it over;
  // false when there was no memory to store it (the entry is then deleted).
  bool Insert(std::unique_ptr<LevelKey> entry);

  // Deletes every entry, the last entered first.
  void Clear();
  // Hands every entry over, in the order they were entered, and is left
  // empty, as after Clear.
  std::vector<std::unique_ptr<LevelKey>> TakeAll();

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  // A run of equal entries: positions in order_ of its oldest and newest,
  // and the key's hash, which settles most probes without the key itself.
  struct Run {
    uint32_t first = kNone;
    uint32_t last = kNone;
    uint32_t hash = 0;
  };

  // The slot of key's run in table_, or the empty slot where it would go.
  size_t SlotOf(const LevelKey& key, uint32_t hash) const;
  // Makes room for one more entry (and run) before anything is changed.
  bool Reserve();
  void Rehash(size_t slots);

  std::vector<std::unique_ptr<LevelKey>> order_;  // the entries in entry order
  std::vector<uint32_t> nextEqual_;  // per entry: the next equal entry's position
  std::vector<Run> table_;           // open addressing; a power of two in size
  uint32_t runs_ = 0;                // slots in use
};

#endif  // SOKOTWIN_SEARCH_KEY_INDEX_H_
