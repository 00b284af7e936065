// The hash index of entries (see key_index.h).
#include "search/key_index.h"

#include <new>
#include <utility>

namespace {

// FNV-1a over what CompareLevelKeys compares: keys that compare equal hash
// alike.
uint32_t HashKey(const LevelKey& key) {
  const uint64_t kPrime = 0x100000001B3ull;
  uint64_t hash = 0xCBF29CE484222325ull;
  auto mix = [&](uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      hash = (hash ^ (value & 0xFF)) * kPrime;
      value >>= 8;
    }
  };
  const KeyForm& form = key.form;
  mix(static_cast<uint32_t>(form.packedSize));
  mix(static_cast<uint32_t>(form.normWidth));
  mix(static_cast<uint32_t>(form.normHeight));
  if (form.packed != nullptr) {
    for (int32_t i = 0; i < form.packedSize; ++i) hash = (hash ^ form.packed[i]) * kPrime;
  }
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

}  // namespace

LevelKey* KeyIndex::FindFirstEqual(const LevelKey& key, uint32_t* cursor) const {
  *cursor = kNone;
  if (table_.empty()) return nullptr;
  const uint32_t newest = table_[TableSlotOf(key, HashKey(key))];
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
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint32_t newest = table_[slot];
    if (newest == 0) return slot;
    const Slot& run = SlotAt(newest - 1);
    if (run.hash == hash && CompareLevelKeys(&run.entry, &key) == 0) return slot;
  }
}

void KeyIndex::Rehash(size_t slots) {
  std::vector<uint32_t> old(slots, 0);
  old.swap(table_);
  const size_t mask = table_.size() - 1;
  for (uint32_t newest : old) {
    if (newest == 0) continue;
    size_t slot = SlotAt(newest - 1).hash & mask;
    while (table_[slot] != 0) slot = (slot + 1) & mask;
    table_[slot] = newest;
  }
}

bool KeyIndex::Reserve() {
  if (count_ >= kNewest - 1) return false;
  try {
    if (count_ == blocks_.size() * kSlotsPerBlock) {
      blocks_.reserve(blocks_.size() + 1);
      blocks_.emplace_back(new Slot[kSlotsPerBlock]);
    }
    // At most half the slots in use, so that probe runs stay short.
    if (size_t{runs_ + 1} * 2 > table_.size()) Rehash(table_.empty() ? 64 : table_.size() * 2);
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
  const uint32_t position = count_;
  const uint32_t hash = HashKey(entry);
  uint32_t& newest = table_[TableSlotOf(entry, hash)];
  Slot& slot = SlotAt(position);
  slot.entry = entry;
  slot.entry.form.packed = packed;
  slot.hash = hash;
  if (newest == 0) {
    slot.nextEqual = kNewest | position;
    ++runs_;
  } else {
    Slot& before = SlotAt(newest - 1);
    slot.nextEqual = before.nextEqual;  // kNewest | the run's oldest
    before.nextEqual = position;
  }
  newest = position + 1;
  ++count_;
  return &slot.entry;
}

void KeyIndex::Clear() {
  std::vector<std::unique_ptr<Slot[]>>().swap(blocks_);
  packed_.Clear();
  std::vector<uint32_t>().swap(table_);
  count_ = 0;
  runs_ = 0;
}
