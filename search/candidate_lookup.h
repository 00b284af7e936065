// CandidateLookup: how the level index finds, in one scope, the earlier
// entries that a new entry may match, apart from judging them (the index
// decides the marker and whether the search goes on) and from reporting
// them. EqualFormLookup is the duplicate search's: the entries whose
// canonical form equals the entry's, through the hash of the scope's key
// index. Another kind of search (boards that differ in a few cells) plugs
// in as another lookup.
#ifndef SOKOTWIN_SEARCH_CANDIDATE_LOOKUP_H_
#define SOKOTWIN_SEARCH_CANDIDATE_LOOKUP_H_

#include <cstdint>

#include "search/key_index.h"
#include "search/level_key.h"

// The entries of one scope (the collection, one file of the named pass, or
// the named files read before it).
// An entry is in exactly one of the two; the sorted index also gives the
// entries with a man in the order they were entered (the entry list).
struct IndexScope {
  KeyIndex sorted;   // entries with a man
  KeyIndex manless;  // man-less entries (-m)

  void Clear() {
    manless.Clear();
    sorted.Clear();
  }
};

// One entry found, and whether it came from the man-less entries.
struct Candidate {
  LevelKey* entry = nullptr;  // null: no more
  bool fromManless = false;
};

class CandidateLookup {
 public:
  virtual ~CandidateLookup() = default;
  // Begins a search of scope for entry; the scope must not change until
  // the search is over.
  virtual void Start(const LevelKey& entry, const IndexScope& scope) = 0;
  // The next candidate, in the order they are to be judged; a null entry
  // after the last.
  virtual Candidate Next() = 0;
};

// The entries with a man whose form equals the entry's, oldest first; when
// there is none, the oldest equal man-less entry alone.
class EqualFormLookup : public CandidateLookup {
 public:
  void Start(const LevelKey& entry, const IndexScope& scope) override;
  Candidate Next() override;

 private:
  const LevelKey* entry_ = nullptr;
  const IndexScope* scope_ = nullptr;
  uint32_t cursor_ = 0;
  enum class Stage { kFirst, kRun, kDone } stage_ = Stage::kDone;
};

#endif  // SOKOTWIN_SEARCH_CANDIDATE_LOOKUP_H_
