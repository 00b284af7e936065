// The per-level lines of the duplicate search ("dup(n)", duplicate,
// continuation and unique lines) and the selection of levels for the dump
// file with the line ranges that go with them.
#ifndef SOKOTWIN_SEARCH_LEVEL_REPORTS_H_
#define SOKOTWIN_SEARCH_LEVEL_REPORTS_H_

#include "base/vstring.h"
#include "geometry/level_key.h"
#include "levels/level.h"
#include "search/dump_lines.h"
#include "search/search_settings.h"

// The file whose levels are being processed, as the dumps need it.
struct DumpSourceFile {
  const c_SokobanCollection* collection = nullptr;  // its level slots
  VString foundPath;  // the path under which the run found the file
  VString fullPath;   // the same, absolute
};

// Each dump call does nothing without a dump file or in a dump mode other
// than its own, so the callers need not test either.
class LevelReports {
 public:
  // dumpFile may be null (no dump).
  LevelReports(const SearchSettings& settings, DumpLines* dumpFile)
      : settings_(settings), dumpFile_(dumpFile) {}

  // Once per file that was read and not skipped, before its level count.
  void BeginCollectionDump(const DumpSourceFile& file);
  // -L: every level, before its man is looked for and before validation.
  // Its box counts are taken from the grid as read; validity is not tested.
  void DumpAllLevel(const DumpSourceFile& file, const c_SokobanLevel* level, int i);
  // "dup(%d)", no line end.
  void PrintDuplicateCount(int n);
  void PrintDuplicateLine(bool first, const LevelKey* entry, const char* markerText,
                          const LevelKey* candidate);
  // -l: the earlier level C of a printed match of level i.
  void DumpNonUnique(const c_SokobanLevel* level, int i, const LevelKey* candidate);
  void PrintUniqueLine(const LevelKey* entry);
  // -u / -U: a unique level with the lines around it.
  void DumpUnique(const DumpSourceFile& file, const c_SokobanLevel* level, int i,
                  const LevelKey* entry);
  bool PassesDumpFilter(const c_SokobanLevel* level) const;

 private:
  // The filter on given box counts; validity is tested only when asked.
  bool PassesFilter(const c_SokobanLevel* level, int32_t boxes, int32_t freeBoxes,
                    bool testValidity) const;

  const SearchSettings& settings_;
  DumpLines* dumpFile_;
};

// Whole-word, case-folded (A-Z only) match of filter in text; an empty
// filter matches everything, an empty text nothing.
bool MatchesWord(const VString& text, const VString& filter);

#endif  // SOKOTWIN_SEARCH_LEVEL_REPORTS_H_
