// The records the parser fills from one level file: c_SokobanLevel (one
// level: its cell grid and man, where it stands in its file, title and
// author) and c_SokobanCollection (one file: its levels in file order, the
// title and author given before the first level, its path and a skip
// mark). The records hold the file as read: what the run works out about a
// level (its counts, validity and canonical form) is kept beside it, never
// written into it. A collection lives while the run works through its file.
#ifndef SOKOTWIN_LEVELS_LEVEL_H_
#define SOKOTWIN_LEVELS_LEVEL_H_

#include <cstdint>

#include "base/ptr_array.h"
#include "base/vstring.h"
#include "levels/cell.h"

// Base of the level records; only c_SokobanLevel is ever made.
class c_SokobaseLevel {
 public:
  virtual ~c_SokobaseLevel() = default;
};

class c_SokobanLevel : public c_SokobaseLevel {
 public:
  c_SokobanLevel() = default;
  // Frees grid.
  ~c_SokobanLevel() override;
  c_SokobanLevel(const c_SokobanLevel&) = delete;
  c_SokobanLevel& operator=(const c_SokobanLevel&) = delete;

  // Cell index of the man with the "ignore the man" mark cleared.
  int32_t ManCell() const { return ManCellOf(manPos); }

  int32_t firstLine = 0;  // line of the first row, from 1
  int32_t lastLine = 0;   // line of the last row
  int32_t number = 0;     // ordinal among the levels built from the file
  int32_t width = 0;      // columns of grid, frame included
  int32_t height = 0;     // rows of grid, frame included
  int32_t manPos = 0;     // cell index of the man, or -1
  // The rows hold more than one man; manPos is the one the level is played
  // with, but the level has no identity.
  bool severalMen = false;
  // The grid would be too large to hold: the level has none (grid null,
  // manPos -1), only its size, number and lines, so that it can be reported.
  bool tooLarge = false;
  uint8_t* grid = nullptr;   // width * height cells, row by row (malloc)
  VString author;
  VString title;
};

class c_SokobanCollection {
 public:
  c_SokobanCollection() : levels(true) {}
  // Deletes the levels, last first, and releases path, title and author.
  virtual ~c_SokobanCollection() = default;
  c_SokobanCollection(const c_SokobanCollection&) = delete;
  c_SokobanCollection& operator=(const c_SokobanCollection&) = delete;

  // Slot i as a level, or null when the slot holds none.
  c_SokobanLevel* LevelAt(uint32_t i) const {
    return i < levels.Count() ? dynamic_cast<c_SokobanLevel*>(levels[i]) : nullptr;
  }

  VString author;  // last AUTHOR line before the first level
  VString title;   // last TITLE line before the first level
  VString path;    // as passed to the parser
  VPtrArray<c_SokobaseLevel> levels;  // owning, file order
  bool skipped = false;  // binary content was found
  // The first line with binary content (0: none) and the control characters
  // seen in it (bit c for code c), for the run to report.
  int32_t binaryLine = 0;
  uint32_t binaryMask = 0;
};

#endif  // SOKOTWIN_LEVELS_LEVEL_H_
