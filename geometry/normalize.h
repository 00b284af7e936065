// Normalize: turns a level into its canonical form, the packed grid that
// does not depend on where the level stands in its text, how it is turned or
// mirrored, or what decorates it outside the playing area. The comparison
// mode decides what is cleaned or blanked out first. The orientation
// numbers are those of orientation.h.
#ifndef SOKOTWIN_GEOMETRY_NORMALIZE_H_
#define SOKOTWIN_GEOMETRY_NORMALIZE_H_

#include <cstdint>

#include "geometry/examine.h"
#include "geometry/geometry_options.h"
#include "geometry/workspace.h"
#include "levels/level.h"

// Normalizes grid, a private copy of the level's grid (its size, stripped as
// the options ask), with the man at manPos (top bit set: ignored); grid is
// changed. Fills exam's form and placement, and manMoved; in the default and
// -i modes also notClosed, boxCount and targetCount, in the -T mode
// targetCount (the targets of the canonical form). Appends the cleaned and
// normalized pictures asked for to exam's pictures.
void Normalize(const c_SokobanLevel& level, uint8_t* grid, int32_t manPos,
               const GeometryOptions& options, GeometryWorkspace* workspace,
               Examination* exam);

#endif  // SOKOTWIN_GEOMETRY_NORMALIZE_H_
