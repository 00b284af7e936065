// The level index and the duplicate decision (see level_index.h).
#include "search/level_index.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

// FNV-1a over what CompareLevelKeys compares: keys that compare equal hash
// alike.
uint32_t HashKey(const LevelKey* key) {
  const uint64_t kPrime = 0x100000001B3ull;
  uint64_t hash = 0xCBF29CE484222325ull;
  auto mix = [&](uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      hash = (hash ^ (value & 0xFF)) * kPrime;
      value >>= 8;
    }
  };
  mix(static_cast<uint32_t>(key->packedSize));
  mix(static_cast<uint32_t>(key->normWidth));
  mix(static_cast<uint32_t>(key->normHeight));
  if (key->packed != nullptr) {
    for (int32_t i = 0; i < key->packedSize; ++i) hash = (hash ^ key->packed[i]) * kPrime;
  }
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

// Binary search over positions low..high (inclusive).
int32_t SearchRange(const VPtrArray<LevelKey>& array, const LevelKey* key, int32_t low,
                    int32_t high) {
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

LevelKey* KeyIndex::FindFirstEqual(const LevelKey* key, uint32_t* cursor) const {
  *cursor = kNone;
  if (table_.empty()) return nullptr;
  const Run& run = table_[SlotOf(key, HashKey(key))];
  if (run.first == kNone) return nullptr;
  *cursor = run.first;
  return order_[run.first];
}

LevelKey* KeyIndex::NextEqual(uint32_t* cursor) const {
  if (*cursor >= nextEqual_.size()) return nullptr;
  *cursor = nextEqual_[*cursor];
  return *cursor == kNone ? nullptr : order_[*cursor];
}

size_t KeyIndex::SlotOf(const LevelKey* key, uint32_t hash) const {
  const size_t mask = table_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const Run& run = table_[slot];
    if (run.first == kNone) return slot;
    if (run.hash == hash && CompareLevelKeys(order_[run.first], key) == 0) return slot;
  }
}

void KeyIndex::Rehash(size_t slots) {
  std::vector<Run> old(slots);
  old.swap(table_);
  for (const Run& run : old) {
    if (run.first == kNone) continue;
    table_[SlotOf(order_[run.first], run.hash)] = run;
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

bool KeyIndex::Insert(LevelKey* entry) {
  if (entry == nullptr || !Reserve()) return false;
  const uint32_t position = static_cast<uint32_t>(order_.size());
  order_.push_back(entry);
  nextEqual_.push_back(kNone);
  const uint32_t hash = HashKey(entry);
  Run& run = table_[SlotOf(entry, hash)];
  if (run.first == kNone) {
    run.first = position;
    run.hash = hash;
    ++runs_;
  } else {
    nextEqual_[run.last] = position;
  }
  run.last = position;
  sortedValid_ = false;
  return true;
}

const VPtrArray<LevelKey>& KeyIndex::Sorted() const {
  if (sortedValid_) return sorted_;
  sorted_.Clear();
  std::vector<uint32_t> firsts;
  firsts.reserve(runs_);
  for (const Run& run : table_) {
    if (run.first != kNone) firsts.push_back(run.first);
  }
  std::sort(firsts.begin(), firsts.end(), [this](uint32_t a, uint32_t b) {
    return CompareLevelKeys(order_[a], order_[b]) < 0;
  });
  sorted_.Reserve(Count());
  for (uint32_t first : firsts) {
    for (uint32_t at = first; at != kNone; at = nextEqual_[at]) sorted_.Add(order_[at]);
  }
  sortedValid_ = true;
  return sorted_;
}

void KeyIndex::Clear() {
  sorted_.Clear();
  sortedValid_ = false;
  for (size_t i = order_.size(); i-- > 0;) {
    LevelKey* entry = order_[i];
    order_[i] = nullptr;
    delete entry;
  }
  order_.clear();
  nextEqual_.clear();
  table_.clear();
  runs_ = 0;
}

void IndexArrays::Clear() {
  entries.Clear();
  manless.Clear();
  sorted.Clear();
}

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
  while (hit >= 0 && hit < last && EqualAt(array, hit + 1, key)) {
    hit = SearchRange(array, key, hit + 1, last);
  }
  return hit;
}

int32_t InsertSorted(VPtrArray<LevelKey>* array, LevelKey* entry) {
  int32_t found = FindLastEqual(*array, entry);
  int32_t position = found >= 0 ? found + 1 : -1 - found;
  if (!array->InsertAt(static_cast<uint32_t>(position), false)) return -1;
  (*array)[static_cast<uint32_t>(position)] = entry;
  return position;
}

void LevelIndex::EnterOnly(LevelKey* entry, const IndexLevel& level, const IndexFile& file) {
  Enter(entry, level, file, &global_);
}

void LevelIndex::CheckAndEnter(LevelKey* entry, const IndexLevel& level,
                               const IndexFile& file) {
  bool showAllMatches = settings_->showAllMatches;
  Search search;
  bool examined = SearchPhase(entry, level, &global_, &search);
  if (settings_->namedPass && file.arrays != nullptr) {
    // Within its own file a level reports the first identical match only;
    // its earlier matches in the collection carry over as continuation.
    settings_->showAllMatches = false;
    examined = SearchPhase(entry, level, file.arrays, &search);
  }
  if (!search.matched && !level.manless && (settings_->namedPass || !settings_->groupReport)) {
    ReportUnique(entry, level, file);
  }
  settings_->showAllMatches = showAllMatches;

  // A man-less entry only matters where its level's own entry found nothing
  // to compare with; once it has met an equal level it has said its piece.
  if (level.manless && examined) {
    delete entry;
    return;
  }
  Enter(entry, level, file, settings_->namedPass ? file.arrays : &global_);
}

// One search of one scope's arrays; true when a candidate was examined.
bool LevelIndex::SearchPhase(LevelKey* entry, const IndexLevel& level, IndexArrays* arrays,
                             Search* search) {
  bool examined = false;
  if (arrays == nullptr) return false;
  if (level.manless && level.first != nullptr && level.first->marker != 0) return false;

  const KeyIndex* source = &arrays->sorted;
  bool fromManless = false;
  uint32_t cursor = 0;
  LevelKey* candidate = source->FindFirstEqual(entry, &cursor);
  if (candidate != nullptr) {
    if (GroupMode() && settings_->reportManMoved && candidate->group != 0) {
      uint32_t head = static_cast<uint32_t>(candidate->headPosition - 1);
      if (candidate->headPosition > 0 && head < arrays->entries.Count()) {
        candidate = arrays->entries[head];
      }
    }
  } else {
    source = &arrays->manless;
    fromManless = true;
    candidate = source->FindFirstEqual(entry, &cursor);
    if (candidate == nullptr) return false;
  }

  for (;;) {
    if (candidate != level.first) {
      examined = true;
      if (Examine(entry, level, candidate, fromManless, search)) break;
    }
    // Further candidates come from the run of equal keys in the sorted
    // index; the man-less index is only searched when that run is empty.
    if (fromManless) break;
    candidate = source->NextEqual(&cursor);
    if (candidate == nullptr) break;
  }
  return examined;
}

// Judges one candidate and reports or links a match. True when the search
// ends with this candidate.
bool LevelIndex::Examine(LevelKey* entry, const IndexLevel& level, LevelKey* candidate,
                         bool fromManless, Search* search) {
  Judgement judgement = Judge(entry, level, candidate);
  if (!judgement.identical && !settings_->reportManMoved) return false;
  search->matched = true;
  if (GroupMode()) {
    Link(entry, level, candidate, fromManless, judgement.marker);
    return true;
  }
  if (settings_->reportDuplicates) {
    if (!*level.dupPrinted) {
      counters_->duplicateLevels += 1;
      reports_->PrintDuplicateCount(counters_->duplicateLevels);
      *level.dupPrinted = true;
    }
    entry->marker = judgement.marker;
    reports_->PrintDuplicateLine(!search->continued, entry, judgement.text, candidate);
    if (!candidate->displayPath.IsEmpty()) {
      reports_->DumpNonUnique(level.level, level.position, candidate);
    }
  }
  search->continued = true;
  return judgement.identical && !settings_->showAllMatches;
}

LevelIndex::Judgement LevelIndex::Judge(const LevelKey* entry, const IndexLevel& level,
                                        const LevelKey* candidate) const {
  Judgement judgement;
  judgement.marker = '=';
  const c_SokobanLevel* own = level.level;
  if (settings_->compareMode == 'T') {
    // Unsigned, so that a negative threshold is never reached.
    judgement.identical = static_cast<uint32_t>(own->targetCount) >=
                          static_cast<uint32_t>(settings_->targetThreshold);
    if (judgement.identical) {
      snprintf(judgement.text, sizeof judgement.text, "~%d~", own->targetCount);
    } else {
      snprintf(judgement.text, sizeof judgement.text, "~~");
    }
    return judgement;
  }
  if (settings_->compareMode == 'E' || settings_->compareMode == 'i' ||
      settings_->stripMode != 0) {
    judgement.identical = true;
    snprintf(judgement.text, sizeof judgement.text, "~~");
    return judgement;
  }
  // Default comparison: the men decide.
  if (entry->normManPos >= 0 && entry->normManPos == candidate->normManPos) {
    judgement.identical = true;
    snprintf(judgement.text, sizeof judgement.text, "==");
    return judgement;
  }
  if (entry->normManPos >= 0 && candidate->normManPos >= 0) {
    int32_t cell = KeyPositionToGrid(candidate->normManPos, candidate->normWidth,
                                     candidate->normHeight, own);
    if (cell >= 0 && ManDistance(own, own->ManCell(), cell) >= 0) {
      judgement.marker = '~';
      judgement.identical = true;
      snprintf(judgement.text, sizeof judgement.text, "~=");
      return judgement;
    }
  }
  judgement.marker = '#';
  snprintf(judgement.text, sizeof judgement.text, "##");
  return judgement;
}

// -C: joins the entry's level to the candidate's duplicate group.
void LevelIndex::Link(LevelKey* entry, const IndexLevel& level, LevelKey* candidate,
                      bool fromManless, char marker) {
  LevelKey* head = candidate;
  if (fromManless) {
    uint32_t sibling = static_cast<uint32_t>(candidate->siblingIndex);
    if (candidate->siblingIndex < 0 || sibling >= global_.entries.Count()) return;
    head = global_.entries[sibling];
  }
  // A man-less entry links its level's first entry, which stands in the
  // list; the entry itself may still be discarded.
  LevelKey* linked = level.manless ? level.first : entry;
  if (linked == nullptr || linked == head) return;  // never a chain onto itself
  if (head->group == 0) {
    counters_->groupNumber += 1;
    head->group = counters_->groupNumber;
  }
  if (linked->marker != 0) return;  // already in a group: stays where it is
  linked->group = head->group;
  linked->marker = marker;
  linked->headPosition = head->headPosition;
  LevelKey* tail = head;
  while (tail->next != nullptr) tail = tail->next;
  tail->next = linked;
}

void LevelIndex::ReportUnique(LevelKey* entry, const IndexLevel& level,
                              const IndexFile& file) {
  counters_->uniqueLevels += 1;
  if (settings_->reportUnique) reports_->PrintUniqueLine(entry);
  if (file.dump != nullptr) reports_->DumpUnique(*file.dump, level.level, level.position, entry);
}

void LevelIndex::Enter(LevelKey* entry, const IndexLevel& level, const IndexFile& file,
                       IndexArrays* arrays) {
  if (arrays == nullptr) {
    delete entry;
    return;
  }
  bool collection = arrays == &global_;
  if (collection) {
    entry->displayPath = file.displayPath;
    entry->fullPath = file.fullPath;
  }
  if (level.manless) {
    entry->siblingIndex = static_cast<int32_t>(arrays->entries.Count()) - 1;
    if (!arrays->manless.Insert(entry)) delete entry;
    return;
  }
  if (!arrays->sorted.Insert(entry)) {
    delete entry;
    return;
  }
  if (!arrays->entries.Add(entry)) return;
  if (collection && entry->headPosition == 0) {
    entry->headPosition = static_cast<int32_t>(arrays->entries.Count());
  }
}
