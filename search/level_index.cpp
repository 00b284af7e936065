// The level index and the duplicate decision (see level_index.h).
#include "search/level_index.h"

#include <cstdio>

namespace {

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

  VPtrArray<LevelKey>* source = &arrays->sorted;
  bool fromManless = false;
  int32_t k = FindFirstEqual(*source, entry);
  LevelKey* candidate = nullptr;
  if (k >= 0) {
    candidate = (*source)[static_cast<uint32_t>(k)];
    if (GroupMode() && settings_->reportManMoved && candidate->group != 0) {
      uint32_t head = static_cast<uint32_t>(candidate->headPosition - 1);
      if (candidate->headPosition > 0 && head < arrays->entries.Count()) {
        candidate = arrays->entries[head];
      }
    }
  } else {
    source = &arrays->manless;
    fromManless = true;
    k = FindFirstEqual(*source, entry);
    if (k < 0) return false;
    candidate = (*source)[static_cast<uint32_t>(k)];
  }

  for (;;) {
    if (candidate != level.first) {
      examined = true;
      if (Examine(entry, level, candidate, fromManless, search)) break;
    }
    // Further candidates come from the run of equal keys in the sorted
    // array; the man-less array is only searched when that run is empty.
    ++k;
    if (fromManless || static_cast<uint32_t>(k) >= source->Count()) break;
    if (CompareLevelKeys(entry, (*source)[static_cast<uint32_t>(k)]) != 0) break;
    candidate = (*source)[static_cast<uint32_t>(k)];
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
    if (settings_->dumpMode == -1 && !candidate->displayPath.IsEmpty()) {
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
  if ((settings_->dumpMode == 1 || settings_->dumpMode == 2) && file.dump != nullptr) {
    reports_->DumpUnique(*file.dump, level.level, level.position, entry);
  }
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
    if (InsertSorted(&arrays->manless, entry) < 0) delete entry;
    return;
  }
  if (InsertSorted(&arrays->sorted, entry) < 0) {
    delete entry;
    return;
  }
  if (!arrays->entries.Add(entry)) return;
  if (collection && entry->headPosition == 0) {
    entry->headPosition = static_cast<int32_t>(arrays->entries.Count());
  }
}
