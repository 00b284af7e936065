// The level index: the entries (LevelKey) of the levels read so far, kept
// sorted by their canonical form, and the duplicate decision for every new
// entry: which earlier levels it equals, with which marker, whether it is
// unique, and (with -C) the duplicate group it joins. The run-wide arrays
// hold the collection; a named file gets arrays of its own, so that its
// levels are compared with the collection and with each other, never with
// other named files.
#ifndef SOKOTWIN_SEARCH_LEVEL_INDEX_H_
#define SOKOTWIN_SEARCH_LEVEL_INDEX_H_

#include <cstdint>

#include "base/ptr_array.h"
#include "base/vstring.h"
#include "geometry/level_key.h"
#include "levels/level.h"
#include "search/level_reports.h"
#include "search/run_counters.h"
#include "search/search_settings.h"

// The arrays of one scope (the whole run, or one file of the named pass).
// An entry is in exactly one of the two owning arrays; the entry list
// repeats the sorted array's entries in the order they were entered.
struct IndexArrays {
  VPtrArray<LevelKey> sorted{true};    // entries with a man, by key; owning
  VPtrArray<LevelKey> manless{true};   // man-less entries (-m), by key; owning
  VPtrArray<LevelKey> entries{false};  // sorted's entries in entry order

  // Forgets the list, then deletes the owned entries.
  void Clear();
};

// Binary search by CompareLevelKeys: a position whose key equals key, or
// -1 - p with p the position where key would be inserted.
int32_t FindEqual(const VPtrArray<LevelKey>& array, const LevelKey* key);
// The lowest (oldest) / highest position with an equal key; as FindEqual
// when there is none.
int32_t FindFirstEqual(const VPtrArray<LevelKey>& array, const LevelKey* key);
int32_t FindLastEqual(const VPtrArray<LevelKey>& array, const LevelKey* key);
// Inserts entry behind every equal key (so equal keys keep the order they
// came in); the position, or -1 when the slot could not be made (the entry
// is then not stored).
int32_t InsertSorted(VPtrArray<LevelKey>* array, LevelKey* entry);

// The file an entry comes from.
struct IndexFile {
  const DumpSourceFile* dump = nullptr;  // for the -u/-U dumps
  VString displayPath;  // shown in reports (collection pass only)
  VString fullPath;     // written into dump headers (collection pass only)
  IndexArrays* arrays = nullptr;  // the file's own arrays (named pass)
};

// The level an entry was made from.
struct IndexLevel {
  c_SokobanLevel* level = nullptr;
  int position = 0;              // its slot in its file, from 0
  LevelKey* first = nullptr;     // the level's first entry
  bool manless = false;          // the entry is the -m repetition's second
  bool* dupPrinted = nullptr;    // "dup(n)" was printed for the level
};

class LevelIndex {
 public:
  // settings is changed for the time of a call (showAllMatches); reports
  // prints the lines and does the dumps.
  LevelIndex(SearchSettings* settings, RunCounters* counters, LevelReports* reports)
      : settings_(settings), counters_(counters), reports_(reports) {}
  LevelIndex(const LevelIndex&) = delete;
  LevelIndex& operator=(const LevelIndex&) = delete;

  // Collection pass without -c: enters the entry as the reference, with no
  // comparison and no output. Takes the entry over.
  void EnterOnly(LevelKey* entry, const IndexLevel& level, const IndexFile& file);
  // Compares the entry with the index (and in the named pass with its own
  // file's earlier levels), prints its lines, then enters or deletes it.
  void CheckAndEnter(LevelKey* entry, const IndexLevel& level, const IndexFile& file);

  // The run-wide arrays, filled in the collection pass.
  const IndexArrays& Global() const { return global_; }

 private:
  struct Judgement {
    char marker = 0;
    bool identical = false;
    char text[16] = {0};
  };
  struct Search {
    bool matched = false;
    bool continued = false;
  };

  bool SearchPhase(LevelKey* entry, const IndexLevel& level, IndexArrays* arrays,
                   Search* search);
  bool Examine(LevelKey* entry, const IndexLevel& level, LevelKey* candidate,
               bool fromManless, Search* search);
  Judgement Judge(const LevelKey* entry, const IndexLevel& level,
                  const LevelKey* candidate) const;
  void Link(LevelKey* entry, const IndexLevel& level, LevelKey* candidate, bool fromManless,
            char marker);
  void ReportUnique(LevelKey* entry, const IndexLevel& level, const IndexFile& file);
  void Enter(LevelKey* entry, const IndexLevel& level, const IndexFile& file,
             IndexArrays* arrays);
  bool GroupMode() const { return !settings_->namedPass && settings_->groupReport; }

  SearchSettings* settings_;
  RunCounters* counters_;
  LevelReports* reports_;
  IndexArrays global_;
};

#endif  // SOKOTWIN_SEARCH_LEVEL_INDEX_H_
