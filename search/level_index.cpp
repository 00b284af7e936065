// The level index and the duplicate decision (see level_index.h).
#include "search/level_index.h"

#include <algorithm>
#include <utility>

#include "geometry/man_distance.h"

// Resets the level's state only for an entry with a man, which starts its level. It then searches
// the collection. In the named pass it also searches the own file, and with --cross the earlier
// files. All phases share one Search, so matched, continued and ended carry from phase to phase.
// Similar levels and the unique count are handled last.
Verdict LevelIndex::Check(LevelKey* entry, const LevelUnderTest& level,
                          LevelMatchState* state) {
  // A man-less entry keeps first and dupPrinted from its level's entry with a man, so its lines
  // continue that entry's lines and share its dup(n).
  if (!level.manless) {
    state->first = entry;
    state->dupPrinted = false;
  }
  searchedForm_ = nullptr;  // the board kept is of an earlier entry, whose bytes may be gone
  Verdict verdict;
  Search search;
  search.verdict = &verdict;
  verdict.examined = SearchPhase(entry, level, state, &global_, settings_.showAllMatches,
                                 &search);
  if (settings_.namedPass) {
    // This is read before the file phase, because that phase may set ended itself.
    const bool foundInCollection = search.ended;
    // Within its own file a level reports the first identical match only;
    // its earlier matches in the collection carry over as continuation.
    const bool examinedInFile = SearchPhase(entry, level, state, &file_, false, &search);
    bool examinedInEarlierFiles = false;
    if (settings_.crossNamedFiles && !foundInCollection) {
      examinedInEarlierFiles = SearchPhase(entry, level, state, &earlierFiles_,
                                           settings_.showAllMatches, &search);
    }
    // A man-less entry goes when it met a level of a scope it would join:
    // its own file, and through it the named files after it.
    verdict.examined = examinedInFile || examinedInEarlierFiles;
  }
  // Similar levels are sought only for an entry with a man. If a match was recorded, they are
  // sought only when every match is asked for.
  if (settings_.similarPercent > 0 && !level.manless &&
      (!search.matched || settings_.showAllMatches)) {
    FindSimilar(*entry, &verdict);
  }
  // A unique level is counted once, by its entry with a man. In the collection pass with a group
  // report, nothing is counted here.
  if (!search.matched && verdict.similar.empty() && !level.manless &&
      (settings_.namedPass || !settings_.groupReport)) {
    counters_->uniqueLevels += 1;
    verdict.unique = true;
  }
  return verdict;
}

// One search of one scope; true when a candidate was examined.
bool LevelIndex::SearchPhase(LevelKey* entry, const LevelUnderTest& level,
                             LevelMatchState* state, IndexScope* scope, bool showAllMatches,
                             Search* search) {
  // A man-less entry is not searched when its level's first entry already carries a marker.
  // Returning false means nothing was examined, so Enter keeps the entry.
  if (level.manless && state->first != nullptr && state->first->marker != 0) return false;

  // Each phase restarts the lookup on the given scope; Next then yields candidates until one with
  // a null entry.
  lookup_->Start(*entry, *scope);
  bool examined = false;
  bool first = true;
  for (Candidate found = lookup_->Next(); found.entry != nullptr; found = lookup_->Next()) {
    LevelKey* candidate = found.entry;
    // Only the first candidate, and only one that has a man, may be replaced by its group's head.
    if (first && !found.fromManless) candidate = GroupHeadFor(candidate, *scope);
    first = false;
    // The level's own first entry is never judged against this entry.
    if (candidate == state->first) continue;
    examined = true;
    if (Consider(entry, level, state, candidate, found.fromManless, showAllMatches, search)) {
      search->ended = true;
      break;
    }
  }
  return examined;
}

LevelKey* LevelIndex::GroupHeadFor(LevelKey* candidate, const IndexScope& scope) const {
  if (!GroupMode() || !settings_.reportManMoved || candidate->group == 0) return candidate;
  // headPosition is 1-based, and 0 means unset. For example, a head stored with 3 is read back as
  // At(2). A value that is out of range keeps the candidate.
  const uint32_t head = static_cast<uint32_t>(candidate->headPosition - 1);
  if (candidate->headPosition > 0 && head < scope.sorted.Count()) return scope.sorted.At(head);
  return candidate;
}

bool LevelIndex::Consider(LevelKey* entry, const LevelUnderTest& level, LevelMatchState* state,
                          LevelKey* candidate, bool fromManless, bool showAllMatches,
                          Search* search) {
  Match match;
  match.candidate = candidate;
  const bool identical = Judge(*entry, level, *candidate, &match);
  // A match that is not identical is recorded only when man-moved matches are reported. Otherwise
  // the search goes on.
  if (!identical && !settings_.reportManMoved) return false;
  Record(entry, level, state, candidate, match, fromManless, search);
  // In group mode, the first recorded candidate ends the phase. Otherwise only an identical match
  // ends it, and not when every match is shown.
  if (GroupMode()) return true;
  return identical && !showAllMatches;
}

void LevelIndex::Record(LevelKey* entry, const LevelUnderTest& level, LevelMatchState* state,
                        LevelKey* candidate, const Match& match, bool fromManless,
                        Search* search) {
  search->matched = true;
  if (GroupMode()) {
    search->verdict->linkedTo =
        Link(entry, level, state, candidate, fromManless, MarkerCharacter(match.marker));
    return;
  }
  if (settings_.reportDuplicates) {
    MatchLine line;
    line.match = match;
    // Only the entry's first printed line, across all phases, is marked first. continued is set
    // below even when duplicates are not reported.
    line.first = !search->continued;
    if (!state->dupPrinted) {
      counters_->duplicateLevels += 1;
      line.dupNumber = counters_->duplicateLevels;
      state->dupPrinted = true;
    }
    // The entry keeps the marker of its last recorded match. SearchPhase reads this marker on a
    // level's first entry to skip the man-less search.
    entry->marker = MarkerCharacter(match.marker);
    search->verdict->lines.push_back(line);
  }
  search->continued = true;
}

bool LevelIndex::Judge(const LevelKey& entry, const LevelUnderTest& level,
                       const LevelKey& candidate, Match* match) const {
  const Examination& own = *level.exam;
  if (settings_.compareMode == CompareMode::kTargetsOnly) {
    // Unsigned, so that a negative threshold is never reached.
    const bool identical = static_cast<uint32_t>(own.targetCount) >=
                           static_cast<uint32_t>(settings_.targetThreshold);
    match->marker = identical ? MatchMarker::kTargets : MatchMarker::kAlike;
    match->targetCount = own.targetCount;
    return identical;
  }
  // Any other comparison mode, or any strip mode, makes every candidate found identical, marked as
  // alike.
  if (settings_.compareMode != CompareMode::kDefault ||
      settings_.stripMode != StripMode::kNone) {
    match->marker = MatchMarker::kAlike;
    return true;
  }
  // Default comparison: the men decide.
  const int32_t manHere = entry.form.normManPos;
  const int32_t manThere = candidate.form.normManPos;
  // A negative position means the key has no man. The same normalized man position gives the same
  // level.
  if (manHere >= 0 && manHere == manThere) {
    match->marker = MatchMarker::kSame;
    return true;
  }
  if (manHere >= 0 && manThere >= 0) {
    const c_SokobanLevel& grid = *level.level;
    // The candidate's man is mapped into this level's grid through the examination's placement. A
    // valid cell with a non-negative ManDistance from this man still counts as identical, marked
    // as man moved.
    int32_t cell = KeyPositionToGrid(manThere, candidate.form.normWidth,
                                     candidate.form.normHeight, grid, own.placement);
    if (cell >= 0 && ManDistance(grid, grid.ManCell(), cell, workspace_) >= 0) {
      match->marker = MatchMarker::kManMoved;
      return true;
    }
  }
  match->marker = MatchMarker::kManApart;
  return false;
}

// The entry's board is built once and its packed bytes are remembered in searchedForm_, so that
// EnterBoard can reuse searched_. The scopes are searched in the same order as in Check.
void LevelIndex::FindSimilar(const LevelKey& entry, Verdict* verdict) {
  searchedForm_ = nullptr;
  SimilarBoard& board = searched_;
  if (!MakeSimilarBoard(entry.form, MenCount(), &board)) return;
  searchedForm_ = entry.form.packed;  // the board is made once when the entry is kept
  std::vector<SimilarMatch> found;
  SearchSimilar(entry, board, &global_, &found);
  if (settings_.namedPass) {
    SearchSimilar(entry, board, &file_, &found);
    if (settings_.crossNamedFiles) SearchSimilar(entry, board, &earlierFiles_, &found);
  }
  // Most similar first; among equals, in the order they were searched.
  std::stable_sort(found.begin(), found.end(), [](const SimilarMatch& a, const SimilarMatch& b) {
    return a.differences < b.differences;
  });
  constexpr size_t kShown = 5;
  // Only the five most similar are kept after the sort, unless every match is asked for.
  if (!settings_.showAllMatches && found.size() > kShown) found.resize(kShown);
  for (SimilarMatch& match : found) {
    SimilarLine line;
    // The entry's first similar line takes the next similar-level number, so the count rises once
    // per entry.
    if (verdict->similar.empty()) {
      line.first = true;
      counters_->similarLevels += 1;
      line.simNumber = counters_->similarLevels;
    }
    // other_ is reused working storage. If its board cannot be made, the line keeps no differing
    // cells.
    if (MakeSimilarBoard(match.candidate->form, MenCount(), &other_)) {
      match.differingCells = DifferingCells(board, other_, match.orientation);
    }
    line.match = std::move(match);
    verdict->similar.push_back(std::move(line));
  }
}

void LevelIndex::SearchSimilar(const LevelKey& entry, const SimilarBoard& board,
                               IndexScope* scope, std::vector<SimilarMatch>* found) {
  scope->similar.SetPercent(settings_.similarPercent);
  scope->similar.Candidates(board, &positions_);
  // Positions are sorted so that candidates with equal differences keep entry order through the
  // stable sort.
  std::sort(positions_.begin(), positions_.end());
  // The limit comes from the board's cell count and the percent. A negative differences value from
  // CompareBoards rejects the candidate.
  const int32_t limit = DifferenceLimit(board.CellCount(), settings_.similarPercent);
  for (uint32_t position : positions_) {
    const LevelKey* candidate = scope->sorted.At(position);
    if (CompareCanonicalForms(candidate->form, entry.form) == 0) continue;  // an exact match
    if (!MakeSimilarBoard(candidate->form, MenCount(), &other_)) continue;
    const Similarity similarity = CompareBoards(board, other_, limit);
    if (similarity.differences < 0) continue;
    SimilarMatch match;
    match.candidate = candidate;
    match.differences = similarity.differences;
    match.percent = SimilarityPercent(board.CellCount(), similarity.differences);
    match.orientation = similarity.orientation;
    found->push_back(std::move(match));
  }
}

void LevelIndex::EnterBoard(IndexScope* scope, uint32_t position) {
  const KeyForm& form = scope->sorted.At(position)->form;
  scope->similar.SetPercent(settings_.similarPercent);
  // When the kept entry's packed bytes are those of the entry last searched, the board already
  // built is entered. An entry whose board cannot be made stays out of the similarity index.
  if (form.packed != nullptr && form.packed == searchedForm_) {
    scope->similar.Insert(position, searched_);
    return;
  }
  SimilarBoard board;
  if (!MakeSimilarBoard(form, MenCount(), &board)) return;
  scope->similar.Insert(position, board);
}

// -C: joins the entry's level to the candidate's duplicate group; the
// group's head, or null when nothing was linked.
const LevelKey* LevelIndex::Link(LevelKey* entry, const LevelUnderTest& level,
                                 LevelMatchState* state, LevelKey* candidate, bool fromManless,
                                 char marker) {
  LevelKey* head = candidate;
  // For a man-less candidate, the head is the entry with a man that its siblingIndex names. An
  // index that is negative or out of range links nothing.
  if (fromManless) {
    uint32_t sibling = static_cast<uint32_t>(candidate->siblingIndex);
    if (candidate->siblingIndex < 0 || sibling >= global_.sorted.Count()) return nullptr;
    head = global_.sorted.At(sibling);
  }
  // A man-less entry links its level's first entry, which stands in the
  // list; the entry itself may still be discarded. An entry with a man
  // joins the members once its copy is kept (Enter).
  LevelKey* linked = level.manless ? state->first : entry;
  if (linked == nullptr || linked == head) return nullptr;  // never a chain onto itself
  // A head gets a number the first time anything links to it. Numbers start at 1, so 0 means no
  // group.
  if (head->group == 0) {
    groupNumber_ += 1;
    head->group = groupNumber_;
  }
  if (linked->marker != 0) return nullptr;  // already in a group: stays where it is
  linked->group = head->group;
  linked->marker = marker;
  // The member takes its head's headPosition, which JoinGroup uses to find the head.
  linked->headPosition = head->headPosition;
  if (level.manless) JoinGroup(linked);
  return head;
}

// The members of a group follow its head; a member's headPosition names the
// head (a member reached as candidate passes its head's on).
void LevelIndex::JoinGroup(LevelKey* member) {
  // The walk follows next from the head to the last member and appends the new one there.
  // headPosition must be at least 1 beforehand.
  LevelKey* tail = global_.sorted.At(static_cast<uint32_t>(member->headPosition - 1));
  while (tail->next != nullptr) tail = tail->next;
  tail->next = member;
}

// A new names record is stored only when the file differs from the last one kept. A deque keeps
// the pointers already handed out valid as files are appended.
const SourceFile* LevelIndex::KeepNames(const SourceFile& file) {
  if (files_.empty() || !files_.back().displayPath.Equals(file.displayPath) ||
      !files_.back().fullPath.Equals(file.fullPath) || files_.back().texts != file.texts) {
    files_.push_back(file);
  }
  return &files_.back();
}

void LevelIndex::Enter(std::unique_ptr<LevelKey> entry, const Verdict& verdict, bool manless,
                       const SourceFile& file, LevelMatchState* state) {
  if (manless && verdict.examined) return;  // discarded with the entry
  IndexScope* scope = EntryScope();
  const bool collection = scope == &global_;
  if (collection) entry->file = KeepNames(file);
  if (manless) {
    // This is the position of the last entry with a man in the scope, or -1 when the scope has
    // none. Link and CopyScope read it.
    entry->siblingIndex = static_cast<int32_t>(scope->sorted.Count()) - 1;
    scope->manless.Insert(*entry);
    return;
  }
  LevelKey* kept = scope->sorted.Insert(*entry);
  if (state->first == entry.get()) state->first = kept;  // null when it is gone
  if (kept == nullptr) return;
  // Entries are kept in insertion order, so the new one stands at Count() - 1.
  if (settings_.similarPercent > 0) EnterBoard(scope, scope->sorted.Count() - 1);
  if (GroupMode() && !verdict.similar.empty()) KeepSimilarLines(kept, verdict.similar);
  // A collection entry that was not linked is its own head. Its headPosition is its 1-based
  // position; for example, the fifth kept entry stores 5.
  if (collection && kept->headPosition == 0) {
    kept->headPosition = static_cast<int32_t>(scope->sorted.Count());
  }
  // The kept copy, not the entry that Link saw, joins the members.
  if (verdict.linkedTo != nullptr) JoinGroup(kept);
}

// The group report says them as text: the cells are left out.
void LevelIndex::KeepSimilarLines(const LevelKey* kept, const std::vector<SimilarLine>& lines) {
  std::vector<SimilarLine>& shown = groupedSimilar_[kept];
  shown.reserve(lines.size());
  for (const SimilarLine& line : lines) {
    shown.push_back(line);
    // The differing cells are emptied, so only the text of each line stays.
    shown.back().match.differingCells = std::vector<int32_t>();
  }
}

void LevelIndex::EnterOnly(std::unique_ptr<LevelKey> entry, bool manless,
                           const SourceFile& file, LevelMatchState* state) {
  // With no Check, state->first is set here so that Enter can replace it with the kept copy.
  if (!manless) state->first = entry.get();
  Enter(std::move(entry), Verdict(), manless, file, state);
}

void LevelIndex::EndFile(const SourceFile& file) {
  if (settings_.namedPass && settings_.crossNamedFiles) {
    SourceFile shown = file;
    shown.displayPath = file.foundPath;
    // Positions from before onward are the newly copied entries, and only these need boards.
    const uint32_t before = earlierFiles_.sorted.Count();
    CopyScope(file_, KeepNames(shown), &earlierFiles_);
    if (settings_.similarPercent > 0) {
      for (uint32_t position = before; position < earlierFiles_.sorted.Count(); ++position) {
        EnterBoard(&earlierFiles_, position);
      }
    }
  }
  // The file's entries are deleted here, so matches that point into file_ become invalid.
  file_.Clear();
}

void LevelIndex::CopyScope(const IndexScope& from, const SourceFile* names, IndexScope* to) {
  // offset is how many entries with a man to held. For example, a man-less siblingIndex of 2
  // becomes 12 when to held 10.
  const int32_t offset = static_cast<int32_t>(to->sorted.Count());
  for (uint32_t i = 0; i < from.sorted.Count(); ++i) {
    LevelKey entry = *from.sorted.At(i);
    entry.file = names;
    to->sorted.Insert(entry);
  }
  for (uint32_t i = 0; i < from.manless.Count(); ++i) {
    LevelKey entry = *from.manless.At(i);
    entry.file = names;
    entry.siblingIndex += offset;
    to->manless.Insert(entry);
  }
}
