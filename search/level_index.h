// The level index: the entries of the levels read so far and the duplicate
// decision for every new entry: which earlier levels it equals, with which
// marker, whether it is unique, and (with -C) the duplicate group it joins.
// With --similar also the levels that differ from it in a few cells; with
// -C they join no group but are kept for the group report.
// The run-wide scope holds the collection; a file of the named pass gets a
// scope of its own, so that its levels are compared with the collection and
// with each other. Other named files are met only with --cross: each
// finished named file then hands its entries to a third, run-wide scope of
// the named files read so far, searched after the other two. The index owns
// its entries and reads the settings without changing them.
//
// How the searches of one entry in the named pass hang together:
// - The collection and the earlier named files are the other files: there
//   -* shows every match and -1 stops at the first identical one, which is
//   why the earlier files are not searched once the collection gave one.
//   The own file always shows its first identical match only.
// - Matches, "dup(n)" and continuation carry over from search to search:
//   the entry's first printed line has the first form and "dup(n)", every
//   further one 25 blanks, in the order collection, own file, earlier files.
// - A man-less entry (-m) is not searched at all once its level's first
//   entry has a reported match, and is discarded when it met a level of a
//   scope it would join: its own file, and through it the earlier files of
//   the files after it. Having met a collection level only, it is kept.
#ifndef SOKOTWIN_SEARCH_LEVEL_INDEX_H_
#define SOKOTWIN_SEARCH_LEVEL_INDEX_H_

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/examine.h"
#include "geometry/similarity.h"
#include "geometry/workspace.h"
#include "levels/level.h"
#include "search/candidate_lookup.h"
#include "search/key_index.h"
#include "search/level_key.h"
#include "search/match.h"
#include "search/run_counters.h"
#include "search/search_settings.h"

// The level an entry was made from, as the judging needs it.
struct LevelUnderTest {
  const c_SokobanLevel* level = nullptr;  // as read
  const Examination* exam = nullptr;      // the examination the entry came from
  bool manless = false;                   // the entry is the -m repetition's second
};

// What the index keeps of a level between its two entries (-m).
struct LevelMatchState {
  LevelKey* first = nullptr;  // the level's first entry, once entered
  bool dupPrinted = false;    // "dup(n)" was given for the level
};

class LevelIndex {
 public:
  // settings (the pass's, which its owner may change between files) and
  // counters (the pass's unique and duplicate levels) must outlive the
  // index; the judging walks the man in workspace.
  LevelIndex(const SearchSettings& settings, RunCounters* counters,
             GeometryWorkspace* workspace)
      : LevelIndex(settings, counters, workspace, std::make_unique<EqualFormLookup>()) {}
  // The same, with the candidates of every search found by lookup.
  LevelIndex(const SearchSettings& settings, RunCounters* counters,
             GeometryWorkspace* workspace, std::unique_ptr<CandidateLookup> lookup)
      : settings_(settings),
        counters_(counters),
        workspace_(workspace),
        lookup_(std::move(lookup)) {}
  LevelIndex(const LevelIndex&) = delete;
  LevelIndex& operator=(const LevelIndex&) = delete;

  // A file of the named pass begins: its scope starts empty.
  void BeginFile() { file_.Clear(); }
  // A file of the named pass ends: with --cross copies of its entries join
  // those of the named files before it, under the file's names (shown by
  // its path as found). Its own entries are deleted: a pointer to one (a
  // match) is valid until then.
  void EndFile(const SourceFile& file);

  // Judges entry against the index and counts it. In the named pass the
  // collection is searched first, then the entry's own file, then, with
  // --cross, the named files read before (unless the collection gave an
  // identical match and not every match is asked for: one identical match
  // from another file is enough). With -C in the collection pass a match
  // links the level into a duplicate group instead.
  Verdict Check(LevelKey* entry, const LevelUnderTest& level, LevelMatchState* state);
  // Enters a copy of the judged entry, or discards it: a man-less entry
  // that met an equal level has said its piece. A collection entry takes
  // the file's names. The copy kept joins the group the verdict linked the
  // entry to. Without a verdict (EnterOnly) nothing was compared. The
  // level's first entry stays known as state->first (the copy kept),
  // unless there was no memory to keep it (state->first is then null).
  void Enter(std::unique_ptr<LevelKey> entry, const Verdict& verdict, bool manless,
             const SourceFile& file, LevelMatchState* state);
  void EnterOnly(std::unique_ptr<LevelKey> entry, bool manless, const SourceFile& file,
                 LevelMatchState* state);

  // The run-wide entries with a man, in the order they were entered.
  const KeyIndex& AllEntries() const { return global_.sorted; }
  // -C --similar: the similar lines of the collection's levels that have
  // any, by their kept entries, for the group report to list (without
  // their differing cells).
  const SimilarLinesByEntry& GroupedSimilarLines() const { return groupedSimilar_; }

 private:
  friend struct LevelIndexProbe;  // the tests' look at the scopes

  struct Search {
    Verdict* verdict;
    bool matched = false;
    bool continued = false;
    bool ended = false;  // a phase ended on an identical match
  };

  bool SearchPhase(LevelKey* entry, const LevelUnderTest& level, LevelMatchState* state,
                   IndexScope* scope, bool showAllMatches, Search* search);
  // -C -m: the member of a group found first stands for the group's head.
  LevelKey* GroupHeadFor(LevelKey* candidate, const IndexScope& scope) const;
  // Judges one candidate and records what it says; true when the search
  // ends with it.
  bool Consider(LevelKey* entry, const LevelUnderTest& level, LevelMatchState* state,
                LevelKey* candidate, bool fromManless, bool showAllMatches, Search* search);
  // Records a match that is to be reported (or linked, with -C).
  void Record(LevelKey* entry, const LevelUnderTest& level, LevelMatchState* state,
              LevelKey* candidate, const Match& match, bool fromManless, Search* search);
  // The marker of a match, and whether it is identical.
  bool Judge(const LevelKey& entry, const LevelUnderTest& level, const LevelKey& candidate,
             Match* match) const;
  const LevelKey* Link(LevelKey* entry, const LevelUnderTest& level, LevelMatchState* state,
                       LevelKey* candidate, bool fromManless, char marker);
  // --similar: the levels of the scopes searched that differ from the
  // entry in a few cells, into verdict (the first five, or all with -*).
  void FindSimilar(const LevelKey& entry, Verdict* verdict);
  void SearchSimilar(const LevelKey& entry, const SimilarBoard& board, IndexScope* scope,
                     std::vector<SimilarMatch>* found);
  // -C: keeps the similar lines of a kept entry for the group report.
  void KeepSimilarLines(const LevelKey* kept, const std::vector<SimilarLine>& lines);
  // Puts the board of a kept entry with a man into its scope's index.
  void EnterBoard(IndexScope* scope, uint32_t position);
  bool MenCount() const {
    return settings_.compareMode == CompareMode::kDefault &&
           settings_.stripMode == StripMode::kNone;
  }
  // Appends a kept entry that Link gave a group to the group's members.
  void JoinGroup(LevelKey* member);
  // The names of a file, kept once for all of its entries.
  const SourceFile* KeepNames(const SourceFile& file);
  // Copies every entry of from into to, under names; man-less entries'
  // siblings move by the entries with a man that to held before.
  static void CopyScope(const IndexScope& from, const SourceFile* names, IndexScope* to);
  bool GroupMode() const { return settings_.ReportsGroups(); }
  IndexScope* EntryScope() { return settings_.namedPass ? &file_ : &global_; }

  const SearchSettings& settings_;
  RunCounters* counters_;
  GeometryWorkspace* workspace_;
  int32_t groupNumber_ = 0;  // the last group number handed out (-C)
  std::unique_ptr<CandidateLookup> lookup_;
  IndexScope global_;
  IndexScope file_;
  IndexScope earlierFiles_;
  std::deque<SourceFile> files_;  // the names of the files of kept entries
  SimilarLinesByEntry groupedSimilar_;
  // Working storage of the similarity search.
  std::vector<uint32_t> positions_;
  SimilarBoard other_;
  // The board of the entry last searched, and its form's packed bytes.
  SimilarBoard searched_;
  const uint8_t* searchedForm_ = nullptr;
};

#endif  // SOKOTWIN_SEARCH_LEVEL_INDEX_H_
