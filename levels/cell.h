// Cell bytes of a level grid, as the level builder writes them and the
// geometry reads and changes them. Bits 0-4 are the wall code (any non-zero
// value is a wall), bit 5 the box flag, bit 6 the target flag. The frame
// around the level text is 0xFF; cleaning writes 30 for the walls it adds,
// and floods mark visited cells with 29 in their private copy of the grid.
// The man is never stored in a cell: the level holds his cell index.
#ifndef SOKOTWIN_LEVELS_CELL_H_
#define SOKOTWIN_LEVELS_CELL_H_

#include <cstddef>
#include <cstdint>

constexpr uint8_t kWallMask = 0x1F;
constexpr uint8_t kBox = 0x20;
constexpr uint8_t kTarget = 0x40;
constexpr uint8_t kFloor = 0x00;
constexpr uint8_t kTextWall = 0x01;    // wall written from the level text
constexpr uint8_t kVisitMark = 29;     // only in a flood's private copy
constexpr uint8_t kAddedWall = 30;     // wall added by cleaning or a mode
constexpr uint8_t kFrame = 0xFF;

constexpr bool IsWall(uint8_t cell) { return (cell & kWallMask) != 0; }
constexpr bool HasBox(uint8_t cell) { return (cell & kBox) != 0; }
constexpr bool HasTarget(uint8_t cell) { return (cell & kTarget) != 0; }
// Neither wall nor box: the man can step here without pushing.
inline bool IsFree(uint8_t cell) { return (cell & (kWallMask | kBox)) == 0; }
inline bool IsVisited(uint8_t cell) { return (cell & kWallMask) == kVisitMark; }

// The man's cell index with the "ignore the man" mark (top bit) cleared.
inline int32_t ManCellOf(int32_t manPos) { return manPos & 0x7FFFFFFF; }

// The boxes of a grid that stand on no wall, and those of them not on a
// target.
struct BoxCount {
  size_t boxes = 0;
  size_t freeBoxes = 0;
};

inline BoxCount CountBoxes(const uint8_t* grid, size_t cellCount) {
  BoxCount count;
  for (size_t k = 0; k < cellCount; ++k) {
    const uint8_t cell = grid[k];
    if (IsWall(cell) || !HasBox(cell)) continue;
    ++count.boxes;
    if (!HasTarget(cell)) ++count.freeBoxes;
  }
  return count;
}

#endif  // SOKOTWIN_LEVELS_CELL_H_
