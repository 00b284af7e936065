// The hash index of entries (see key_index.h).
#include "search/key_index.h"

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace {

uint64_t Mix(uint64_t hash, uint64_t word) {
  hash ^= word;
  hash *= 0x9E3779B97F4A7C15ull;
  return hash ^ (hash >> 29);
}

// Over what CompareLevelKeys compares, eight bytes a step: keys that
// compare equal hash alike. The last mixing spreads every byte over the
// low bits, which pick the table slot.
uint32_t HashKey(const LevelKey& key) {
  const KeyForm& form = key.form;
  uint64_t hash = Mix(static_cast<uint32_t>(form.packedSize),
                      (uint64_t{static_cast<uint32_t>(form.normWidth)} << 32) |
                          static_cast<uint32_t>(form.normHeight));
  if (form.packed != nullptr && form.packedSize > 0) {
    const size_t size = static_cast<size_t>(form.packedSize);
    size_t at = 0;
    for (; at + 8 <= size; at += 8) {
      uint64_t word;
      memcpy(&word, form.packed + at, 8);
      hash = Mix(hash, word);
    }
    if (at < size) {
      uint64_t word = 0;
      memcpy(&word, form.packed + at, size - at);
      hash = Mix(hash, word);
    }
  }
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDull;
  hash ^= hash >> 33;
  return static_cast<uint32_t>(hash);
}

// The table slots this many entries ahead are read in advance.
const uint32_t kReadAhead = 16;

void ReadAhead(const void* at) {
#if defined(__GNUC__)
  __builtin_prefetch(at, 1);
#else
  (void)at;
#endif
}

}  // namespace

LevelKey* KeyIndex::FindFirstEqual(const LevelKey& key, uint32_t* cursor) const {
  *cursor = kNone;
  if (count_ == 0) return nullptr;
  Settle();
  const uint32_t newest = table_[TableSlotOf(key, HashKey(key))] & PositionBits();
  if (newest == 0) return nullptr;
  *cursor = SlotAt(newest - 1).nextEqual & ~kNewest;
  return At(*cursor);
}

LevelKey* KeyIndex::NextEqual(uint32_t* cursor) const {
  if (*cursor >= count_) return nullptr;
  const uint32_t next = SlotAt(*cursor).nextEqual;
  *cursor = (next & kNewest) != 0 ? kNone : next;
  return *cursor == kNone ? nullptr : At(*cursor);
}

size_t KeyIndex::TableSlotOf(const LevelKey& key, uint32_t hash) const {
  const size_t mask = table_.size() - 1;
  const uint32_t positionBits = PositionBits();
  const uint32_t highBits = hash & ~positionBits;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint32_t word = table_[slot];
    if (word == 0) return slot;
    if ((word & ~positionBits) == highBits &&
        CompareLevelKeys(&SlotAt((word & positionBits) - 1).entry, &key) == 0) {
      return slot;
    }
  }
}

void KeyIndex::Settle() const {
  table_.resize(tableSlots_);  // within what was reserved
  const size_t mask = table_.size() - 1;
  for (; settled_ < count_; ++settled_) {
    if (count_ - settled_ > kReadAhead) {
      ReadAhead(&table_[SlotAt(settled_ + kReadAhead).hash & mask]);
    }
    Place(settled_);
  }
}

// The entry at position joins its run as the newest, or begins one.
void KeyIndex::Place(uint32_t position) const {
  Slot& slot = SlotAt(position);
  uint32_t& word = table_[TableSlotOf(slot.entry, slot.hash)];
  const uint32_t positionBits = PositionBits();
  if (word == 0) {
    slot.nextEqual = kNewest | position;
  } else {
    Slot& before = SlotAt((word & positionBits) - 1);
    slot.nextEqual = before.nextEqual;  // kNewest | the run's oldest
    before.nextEqual = position;
  }
  word = (slot.hash & ~positionBits) | (position + 1);
}

// The newest entry of each run is found in entry order (its link is
// marked), so that the slots are read one after the other.
void KeyIndex::Rehash(size_t slots) {
  std::vector<uint32_t>(slots, 0).swap(table_);
  const size_t mask = table_.size() - 1;
  const uint32_t positionBits = PositionBits();
  for (uint32_t position = 0; position < settled_; ++position) {
    const Slot& slot = SlotAt(position);
    if ((slot.nextEqual & kNewest) == 0) continue;
    size_t at = slot.hash & mask;
    while (table_[at] != 0) at = (at + 1) & mask;
    table_[at] = (slot.hash & ~positionBits) | (position + 1);
  }
}

bool KeyIndex::Reserve() {
  static_assert(std::is_trivially_destructible<Slot>::value, "slots are never destroyed");
  if (count_ >= kNewest - 1) return false;
  try {
    if (count_ == blocks_.size() * kSlotsPerBlock) {
      blocks_.reserve(blocks_.size() + 1);
      blocks_.emplace_back(static_cast<Slot*>(::operator new(sizeof(Slot) * kSlotsPerBlock)));
    }
    // At most three quarters of the slots in use, were every entry a run
    // of its own.
    if (size_t{count_ + 1} * 4 > tableSlots_ * 3) {
      const size_t slots = tableSlots_ == 0 ? 64 : tableSlots_ * 2;
      if (settled_ == 0) {
        std::vector<uint32_t> reserved;
        reserved.reserve(slots);
        table_.swap(reserved);
      } else {
        Rehash(slots);
      }
      tableSlots_ = slots;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

LevelKey* KeyIndex::Insert(const LevelKey& entry) {
  if (!Reserve()) return nullptr;
  const uint8_t* packed = packed_.Keep(
      entry.form.packed, entry.form.packedSize > 0 ? static_cast<size_t>(entry.form.packedSize) : 0);
  if (packed == nullptr) return nullptr;
  Slot& slot = *new (&SlotAt(count_)) Slot;
  slot.entry = entry;
  slot.entry.form.packed = packed;
  slot.hash = HashKey(entry);
  ++count_;
  return &slot.entry;
}

void KeyIndex::Clear() {
  std::vector<std::unique_ptr<Slot, FreeBlock>>().swap(blocks_);
  packed_.Clear();
  std::vector<uint32_t>().swap(table_);
  tableSlots_ = 0;
  count_ = 0;
  settled_ = 0;
}
