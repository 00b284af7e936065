// Normalize: turns a level into its canonical form, the packed grid that
// does not depend on where the level stands in its text, how it is turned or
// mirrored, or what decorates it outside the playing area. The comparison
// mode decides what is cleaned or blanked out first. The orientation
// numbers are those of orientation.h.
#ifndef SOKOTWIN_GEOMETRY_NORMALIZE_H_
#define SOKOTWIN_GEOMETRY_NORMALIZE_H_

#include "geometry/geometry_options.h"
#include "levels/level.h"

// Fills the level's freeBoxCount, trimTop, trimLeft, normWidth, normHeight,
// normManPos, normTransform, packed and packedSize (a packed block it held
// before is released); in the default and 'i' modes also notClosed,
// boxCount and targetCount, in the 'T' mode targetCount (the targets of the
// canonical form). Prints the cleaned and normalized pictures asked for.
// Returns true when cleaning moved the man. The level's own grid is not
// changed.
bool Normalize(c_SokobanLevel* level, const GeometryOptions& options);

#endif  // SOKOTWIN_GEOMETRY_NORMALIZE_H_
