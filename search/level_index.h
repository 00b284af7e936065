// The level index: the entries (LevelKey) of the levels read so far, kept
// sorted by their canonical form, and the duplicate decision for every new
// entry: which earlier levels it equals, with which marker, whether it is
// unique, and (with -C) the duplicate group it joins. The run-wide arrays
// hold the collection; a named file gets arrays of its own, so that its
// levels are compared with the collection and with each other, never with
// other named files.
//
// A sorted index is kept as a hash of the canonical form onto the run of
// equal entries in the order they were entered: finding the oldest equal
// entry and entering one behind its equals cost the same whatever the
// index holds, where an array kept in key order would move every slot
// behind the insertion point (quadratic in the size of a large library).
// The array in key order is still there on request for whoever wants it.
#ifndef SOKOTWIN_SEARCH_LEVEL_INDEX_H_
#define SOKOTWIN_SEARCH_LEVEL_INDEX_H_

#include <cstdint>
#include <vector>

#include "base/ptr_array.h"
#include "base/vstring.h"
#include "geometry/level_key.h"
#include "levels/level.h"
#include "search/level_reports.h"
#include "search/run_counters.h"
#include "search/search_settings.h"

// A sorted index of entries, owning them: by CompareLevelKeys, equal keys
// in the order they were entered.
class KeyIndex {
 public:
  KeyIndex() = default;
  ~KeyIndex() { Clear(); }
  KeyIndex(const KeyIndex&) = delete;
  KeyIndex& operator=(const KeyIndex&) = delete;

  uint32_t Count() const { return static_cast<uint32_t>(order_.size()); }

  // The oldest entry whose key equals key, or null; *cursor is set for
  // NextEqual, which gives the following equal entries one by one (null
  // after the last).
  LevelKey* FindFirstEqual(const LevelKey* key, uint32_t* cursor) const;
  LevelKey* NextEqual(uint32_t* cursor) const;

  // Enters entry behind every entry with an equal key and takes it over;
  // false when there was no memory to store it (the entry is not taken).
  bool Insert(LevelKey* entry);

  // The entries in key order, equal keys oldest first: the array that
  // FindFirstEqual and its kin of below search. Put together on the first
  // call after a change.
  const VPtrArray<LevelKey>& Sorted() const;
  LevelKey* operator[](uint32_t index) const { return Sorted()[index]; }

  // Deletes every entry, the last entered first.
  void Clear();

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
  size_t SlotOf(const LevelKey* key, uint32_t hash) const;
  // Makes room for one more entry (and run) before anything is changed.
  bool Reserve();
  void Rehash(size_t slots);

  std::vector<LevelKey*> order_;     // the entries in entry order
  std::vector<uint32_t> nextEqual_;  // per entry: the next equal entry's position
  std::vector<Run> table_;           // open addressing; a power of two in size
  uint32_t runs_ = 0;                // slots in use
  mutable VPtrArray<LevelKey> sorted_{false};
  mutable bool sortedValid_ = false;
};

// The arrays of one scope (the whole run, or one file of the named pass).
// An entry is in exactly one of the two owning indexes; the entry list
// repeats the sorted index's entries in the order they were entered.
struct IndexArrays {
  KeyIndex sorted;                     // entries with a man, by key
  KeyIndex manless;                    // man-less entries (-m), by key
  VPtrArray<LevelKey> entries{false};  // sorted's entries in entry order

  // Forgets the list, then deletes the owned entries.
  void Clear();
};

// Searches of an array sorted by CompareLevelKeys, such as KeyIndex::Sorted.
// Binary search: a position whose key equals key, or -1 - p with p the
// position where key would be inserted.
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
