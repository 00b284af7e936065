// The selection of levels for the dump file: which levels each dump mode
// takes, the filter on their boxes, size, validity, author and title, and
// which text of their level source travels with them.
#ifndef SOKOTWIN_SEARCH_DUMP_SELECTION_H_
#define SOKOTWIN_SEARCH_DUMP_SELECTION_H_

#include <cstdint>

#include "base/vstring.h"
#include "levels/level.h"
#include "levels/level_source.h"
#include "search/dump_lines.h"
#include "search/level_key.h"
#include "search/search_settings.h"

// The file whose levels are being processed, as the dumps need it.
struct DumpSourceFile {
  const c_SokobanCollection* collection = nullptr;  // its level slots
  const LevelTexts* texts = nullptr;  // the dump's text of each slot; null: none
  VString foundPath;  // the path under which the run found the file
  VString fullPath;   // the same, absolute
};

// A level offered to the dump, with what the run found out about it.
struct DumpedLevel {
  const c_SokobanLevel* level = nullptr;
  int position = 0;  // its slot in its file, from 0
  int32_t boxCount = 0;
  int32_t freeBoxCount = 0;
  bool invalid = false;
};

// Each dump call does nothing without a dump file or in a dump mode other
// than its own, so the callers need not test either.
class DumpSelection {
 public:
  // dumpFile may be null (no dump). Both must outlive the object.
  DumpSelection(const SearchSettings& settings, DumpLines* dumpFile)
      : settings_(settings), dumpFile_(dumpFile) {}

  // -L: every level in slot i, before its man is looked for and before
  // validation. Its box counts are taken from the grid as read; validity is
  // not tested.
  void DumpAllLevel(const DumpSourceFile& file, const c_SokobanLevel* level, int i);
  // -l: the earlier level C of a printed match of the level, with the text
  // its file gave it.
  void DumpNonUnique(const DumpedLevel& level, const LevelKey& candidate);
  // -u / -U: a unique level with the lines around it.
  void DumpUnique(const DumpSourceFile& file, const DumpedLevel& level, const LevelKey& entry);
  bool PassesDumpFilter(const DumpedLevel& level) const;

 private:
  // The filter; validity is tested only when asked.
  bool PassesFilter(const DumpedLevel& level, bool testValidity) const;

  const SearchSettings& settings_;
  DumpLines* dumpFile_;
};

// Whole-word, case-folded (A-Z only) match of filter in text; an empty
// filter matches everything, an empty text nothing.
bool MatchesWord(const VString& text, const VString& filter);

#endif  // SOKOTWIN_SEARCH_DUMP_SELECTION_H_
