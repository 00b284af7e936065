// LevelKey: what the duplicate search keeps of a level after its file is
// closed: the canonical form, the line range, and the fields of the report
// and of the duplicate groups. The index owns the keys; their order is the
// order of their canonical forms.
#ifndef SOKOTWIN_SEARCH_LEVEL_KEY_H_
#define SOKOTWIN_SEARCH_LEVEL_KEY_H_

#include <cstdint>
#include <memory>

#include "base/vstring.h"
#include "geometry/canonical_form.h"
#include "geometry/examine.h"
#include "levels/level.h"

struct LevelKey {
  CanonicalForm form;        // packed, packedSize, normWidth, normHeight, normManPos
  int32_t firstLine = 0;
  int32_t lastLine = 0;
  int32_t freeBoxCount = 0;
  int32_t levelNumber = 0;   // position in its file, from 1
  int32_t group = 0;         // duplicate group, 0 when none
  int32_t siblingIndex = 0;  // man-less key: position of its level's first key
  int32_t headPosition = 0;  // position + 1 of its group head in the entry list
  LevelKey* next = nullptr;  // next member of its group
  char marker = 0;           // '=', '~', '#' or 0
  VString displayPath;       // shown in reports (collection pass only)
  VString fullPath;          // written into dump headers (collection pass only)
};

// A new key for the level numbered levelNumber in its file, taking the
// canonical form over from its examination.
std::unique_ptr<LevelKey> MakeLevelKey(const c_SokobanLevel& level, int32_t levelNumber,
                                       Examination* exam);

// Order of the indexes: that of the canonical forms; absent keys first.
int CompareLevelKeys(const LevelKey* a, const LevelKey* b);

#endif  // SOKOTWIN_SEARCH_LEVEL_KEY_H_
