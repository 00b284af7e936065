// RemoveInternalWalls: the extra cleaning of the internal-walls comparison
// (option -i). Two levels that differ only in walls inside the playing area
// compare equal after it: thin walls between open cells and wall blocks not
// connected to the outer wall become floor.
#ifndef SOKOTWIN_GEOMETRY_INTERNAL_WALLS_H_
#define SOKOTWIN_GEOMETRY_INTERNAL_WALLS_H_

#include <cstddef>
#include <cstdint>

#include "geometry/workspace.h"

// Works on a cleaned width x height grid, with the workspace for its flood.
// Boxes, targets and the man are not touched.
void RemoveInternalWalls(GeometryWorkspace* workspace, uint8_t* grid, size_t width,
                         size_t height);

#endif  // SOKOTWIN_GEOMETRY_INTERNAL_WALLS_H_
