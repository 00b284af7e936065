// Making a key from an examined level, and the key order (see level_key.h).
#include "search/level_key.h"

#include <utility>

std::unique_ptr<LevelKey> MakeLevelKey(const c_SokobanLevel& level, int32_t levelNumber,
                                       Examination* exam) {
  auto key = std::make_unique<LevelKey>();
  key->form = std::move(exam->form);
  key->firstLine = level.firstLine;
  key->lastLine = level.lastLine;
  key->freeBoxCount = exam->freeBoxCount;
  key->levelNumber = levelNumber;
  return key;
}

int CompareLevelKeys(const LevelKey* a, const LevelKey* b) {
  if (a == b) return 0;
  if (!a) return -1;
  if (!b) return 1;
  return CompareCanonicalForms(a->form, b->form);
}
