// Normalize: turns a level into its canonical form, the packed grid that
// does not depend on where the level stands in its text, how it is turned or
// mirrored, or what decorates it outside the playing area. The comparison
// mode decides what is cleaned or blanked out first. The orientation
// numbers are those of orientation.h.
#ifndef SOKOTWIN_GEOMETRY_NORMALIZE_H_
#define SOKOTWIN_GEOMETRY_NORMALIZE_H_

#include <cstddef>
#include <cstdint>

#include "geometry/examine.h"
#include "geometry/geometry_options.h"
#include "geometry/workspace.h"
#include "levels/level.h"

// Normalizes grid, a private copy of the level's grid (its size, stripped as
// the options ask), with the man at manPos (-1: none); with manIgnored he
// marks his area only, and the form's man is -1. grid is changed. Fills exam's form and placement, and manMoved; in the default and
// -i modes also notClosed, boxCount and targetCount, in the -T mode
// targetCount (the targets of the canonical form). Appends the cleaned and
// normalized pictures asked for to exam's pictures.
void Normalize(const c_SokobanLevel& level, uint8_t* grid, int32_t manPos, bool manIgnored,
               const GeometryOptions& options, GeometryWorkspace* workspace,
               Examination* exam);

// The orientation of a trimmed grid whose packed form comes first: the
// shortest form, then the smallest bytes (unsigned), then the smallest man
// position; among exact ties the earliest in the trial order 0, 7, 6, 4, 5,
// 1, 3, 2. The man stands at (manRow, manColumn) of the grid, or outside
// it. Only the winner is packed in full; the others are packed as far as
// the first byte in which they differ from the best so far.
struct OrientationChoice {
  uint8_t* packed = nullptr;  // from malloc, PackBlockSize(width * height) bytes; the caller's
  size_t length = 0;
  int64_t manPosition = 0;  // the man's index in the chosen orientation
  uint32_t transform = 0;
};
OrientationChoice ChooseOrientation(const uint8_t* cells, size_t width, size_t height,
                                    int64_t manRow, int64_t manColumn);

#endif  // SOKOTWIN_GEOMETRY_NORMALIZE_H_
