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
  const CanonicalForm& form = key.form;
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
  const Run& run = table_[SlotOf(key, HashKey(key))];
  if (run.first == kNone) return nullptr;
  *cursor = run.first;
  return order_[run.first].get();
}

LevelKey* KeyIndex::NextEqual(uint32_t* cursor) const {
  if (*cursor >= nextEqual_.size()) return nullptr;
  *cursor = nextEqual_[*cursor];
  return *cursor == kNone ? nullptr : order_[*cursor].get();
}

size_t KeyIndex::SlotOf(const LevelKey& key, uint32_t hash) const {
  const size_t mask = table_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const Run& run = table_[slot];
    if (run.first == kNone) return slot;
    if (run.hash == hash && CompareLevelKeys(order_[run.first].get(), &key) == 0) return slot;
  }
}

void KeyIndex::Rehash(size_t slots) {
  std::vector<Run> old(slots);
  old.swap(table_);
  for (const Run& run : old) {
    if (run.first == kNone) continue;
    table_[SlotOf(*order_[run.first], run.hash)] = run;
  }
}

bool KeyIndex::Reserve() {
  if (order_.size() >= kNone - 1) return false;
  try {
    if (order_.size() == order_.capacity()) {
      const size_t grown = order_.size() + order_.size() / 2 + 16;
      order_.reserve(grown);
      nextEqual_.reserve(grown);
    }
    // At most half the slots in use, so that probe runs stay short.
    if (size_t{runs_ + 1} * 2 > table_.size()) Rehash(table_.empty() ? 64 : table_.size() * 2);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool KeyIndex::Insert(std::unique_ptr<LevelKey> entry) {
  if (entry == nullptr || !Reserve()) return false;
  const uint32_t position = static_cast<uint32_t>(order_.size());
  const uint32_t hash = HashKey(*entry);
  Run& run = table_[SlotOf(*entry, hash)];
  order_.push_back(std::move(entry));
  nextEqual_.push_back(kNone);
  if (run.first == kNone) {
    run.first = position;
    run.hash = hash;
    ++runs_;
  } else {
    nextEqual_[run.last] = position;
  }
  run.last = position;
  return true;
}

void KeyIndex::Clear() {
  for (size_t i = order_.size(); i-- > 0;) order_[i].reset();
  order_.clear();
  nextEqual_.clear();
  table_.clear();
  runs_ = 0;
}

std::vector<std::unique_ptr<LevelKey>> KeyIndex::TakeAll() {
  std::vector<std::unique_ptr<LevelKey>> entries;
  entries.swap(order_);
  Clear();
  return entries;
}
