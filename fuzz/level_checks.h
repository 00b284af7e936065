// What every reader must hand on, checked by the fuzz targets: a level's
// grid has its frame, only the cell values the builder writes, and the man
// on a cell inside the frame that is neither wall nor box. A failed check
// stops the fuzzer like a sanitizer report.
#ifndef SOKOTWIN_FUZZ_LEVEL_CHECKS_H_
#define SOKOTWIN_FUZZ_LEVEL_CHECKS_H_

#include <cstdint>

#include "levels/cell.h"
#include "levels/level.h"

inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}

inline void CheckGrid(const c_SokobanLevel& level) {
  Check(level.grid != nullptr && level.width >= 3 && level.height >= 3);
  for (int32_t r = 0; r < level.height; ++r) {
    for (int32_t c = 0; c < level.width; ++c) {
      bool frame = r == 0 || c == 0 || r == level.height - 1 || c == level.width - 1;
      uint8_t cell = level.grid[r * level.width + c];
      Check(frame ? cell == kFrame
                  : (cell == kFloor || cell == kTextWall || cell == kBox || cell == kTarget ||
                     cell == (kBox | kTarget)));
    }
  }
  if (level.manPos != -1) {
    int32_t r = level.manPos / level.width;
    int32_t c = level.manPos % level.width;
    Check(r > 0 && c > 0 && r < level.height - 1 && c < level.width - 1);
    uint8_t cell = level.grid[level.manPos];
    Check(cell == kFloor || cell == kTarget);
  }
}

#endif  // SOKOTWIN_FUZZ_LEVEL_CHECKS_H_
