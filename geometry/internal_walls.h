// RemoveInternalWalls: the extra cleaning of the internal-walls comparison
// (option -i). Two levels that differ only in walls inside the playing area
// compare equal after it: thin walls between open cells and wall blocks not
// connected to the outer wall become floor.
#ifndef SOKOTWIN_GEOMETRY_INTERNAL_WALLS_H_
#define SOKOTWIN_GEOMETRY_INTERNAL_WALLS_H_

#include <cstddef>
#include <cstdint>

// Works on a cleaned grid with the shared scratch area set up for it. Boxes,
// targets and the man are not touched.
void RemoveInternalWalls(uint8_t* grid, size_t width, size_t height);

#endif  // SOKOTWIN_GEOMETRY_INTERNAL_WALLS_H_
