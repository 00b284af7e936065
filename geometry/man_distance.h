// ManDistance: how far the man walks between two cells of a level as it was
// read, without pushing anything. The duplicate search asks it whether the
// man of an equal level stands where this level's man can walk to.
#ifndef SOKOTWIN_GEOMETRY_MAN_DISTANCE_H_
#define SOKOTWIN_GEOMETRY_MAN_DISTANCE_H_

#include <cstdint>

#include "geometry/workspace.h"
#include "levels/level.h"

// Moves of the man's shortest walk from start to target on the level's grid
// (boxes and walls stop him), or -1: also for a start or target that holds
// a wall or a box or lies outside the grid. The walk runs in the workspace.
int32_t ManDistance(const c_SokobanLevel& level, int32_t start, int32_t target,
                    GeometryWorkspace* workspace);

#endif  // SOKOTWIN_GEOMETRY_MAN_DISTANCE_H_
