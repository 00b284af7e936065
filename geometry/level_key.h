// LevelKey: what the duplicate search keeps of a level after its file is
// closed: the canonical form (packed bytes, size and dimensions), the man's
// canonical position, the line range and the report and group fields. Also
// the key's order, and the two services that judge men on equal levels:
// carrying a canonical cell back onto a level's grid and the length of the
// man's walk between two cells.
#ifndef SOKOTWIN_GEOMETRY_LEVEL_KEY_H_
#define SOKOTWIN_GEOMETRY_LEVEL_KEY_H_

#include <cstdint>

#include "base/vstring.h"
#include "geometry/geometry_options.h"
#include "levels/level.h"

struct LevelKey {
  LevelKey() = default;
  ~LevelKey();
  LevelKey(const LevelKey&) = delete;
  LevelKey& operator=(const LevelKey&) = delete;

  int32_t normWidth = 0;
  int32_t normHeight = 0;
  int32_t normManPos = 0;  // -1 when the man is ignored
  uint32_t normTransform = 0;
  bool manMoved = false;  // cleaning moved the man
  int32_t firstLine = 0;
  int32_t lastLine = 0;
  int32_t freeBoxCount = 0;
  int32_t levelNumber = 0;   // position in its file, from 1
  int32_t group = 0;         // duplicate group, 0 when none
  int32_t siblingIndex = 0;  // man-less key: position of its level's first key
  int32_t headPosition = 0;  // position + 1 of its group head in the entry list
  LevelKey* next = nullptr;  // next member of its group
  char marker = 0;           // '=', '~', '#' or 0
  uint8_t* packed = nullptr;  // owned (malloc)
  int32_t packedSize = 0;
  VString displayPath;
  VString fullPath;
};

// Clears the bits of mask (0x20 boxes, 0x60 boxes and targets) in every
// interior cell of the level's own grid.
void StripLevel(c_SokobanLevel* level, uint8_t mask);

// Strips by options.stripMode, normalizes the level when it holds no packed
// form, and moves the packed form into a new key.
LevelKey* MakeLevelKey(c_SokobanLevel* level, const GeometryOptions& options);

// Order of the sorted indexes: packed size, then normWidth, then normHeight,
// then the packed bytes as unsigned values. The man is not compared.
int CompareLevelKeys(const LevelKey* a, const LevelKey* b);

// Cell index in the level's grid of position p of a canonical grid of
// widthN x heightN (the level's own canonical orientation and trim undone).
// -1 when the result falls outside the grid.
int32_t KeyPositionToGrid(int32_t p, int32_t widthN, int32_t heightN,
                          const c_SokobanLevel* level);

// Moves of the man's shortest walk from start to target on the level's grid
// as read (boxes stop him, walls added by cleaning do not), or -1: also for
// a start or target that holds a wall or a box or lies outside the grid.
int32_t ManDistance(const c_SokobanLevel* level, int32_t start, int32_t target);

#endif  // SOKOTWIN_GEOMETRY_LEVEL_KEY_H_
