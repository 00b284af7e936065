// The records the parser fills from one level file: c_SokobanLevel (one
// level: its cell grid, where it stands in its file, title and author, the
// counts and flags that validation and normalization work out, and the
// normalized form) and c_SokobanCollection (one file: its levels in file
// order, the title and author given before the first level, its path and a
// skip mark). A collection lives while the run works through its file;
// what must outlive the file is moved into the level's LevelKey first.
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
  // Frees packed (if still held) and grid.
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
  // Cell index of the man, or -1. The run may set the top bit to have the
  // level normalized once more with its man ignored.
  int32_t manPos = 0;
  int32_t boxCount = 0;      // boxes in the cleaned level
  int32_t targetCount = 0;   // targets in the cleaned level
  int32_t freeBoxCount = 0;  // boxes not on a target, before cleaning
  bool invalid = false;      // failed validation
  bool notClosed = false;    // the man's area reaches the edge of the text
  // The grid would be too large to hold: the level has none (grid null,
  // manPos -1), only its size, number and lines, so that it can be reported.
  bool tooLarge = false;
  uint8_t* grid = nullptr;   // width * height cells, row by row (malloc)
  VString author;
  VString title;
  int32_t normWidth = 0;
  int32_t normHeight = 0;
  int32_t normManPos = 0;
  uint32_t normTransform = 0;
  int32_t trimLeft = 0;
  int32_t trimTop = 0;
  uint8_t* packed = nullptr;  // packed normalized form (malloc), until moved
  int32_t packedSize = 0;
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
};

#endif  // SOKOTWIN_LEVELS_LEVEL_H_
