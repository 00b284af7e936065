// Cleaning of a level grid before it is compared: everything the man cannot
// reach becomes wall, dead-end pockets are filled, and boxes that can never
// move again become wall. The same steps tell whether the level is closed
// and how many boxes and targets it really has. All of it works on a
// private copy of the level's grid and on the caller's workspace, set up
// for the grid's size first (GeometryWorkspace::SetUp).
//
// The man position is a cell index of the grid (-1: no man). A man who is
// ignored still marks his area, but is never walked out of a dead end.
#ifndef SOKOTWIN_GEOMETRY_CLEANING_H_
#define SOKOTWIN_GEOMETRY_CLEANING_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "geometry/geometry_options.h"
#include "geometry/workspace.h"
#include "levels/level.h"

// Walls up (code 30) every interior cell that is not a wall and that the man
// cannot reach, boxes ignored. With checkClosed, returns true when he can
// reach the outermost ring of the level text (the level is not closed);
// otherwise returns false.
bool FloodManArea(GeometryWorkspace* workspace, int32_t manPos, uint8_t* grid,
                  bool checkClosed);

// Fills dead ends (non-target cells with three wall neighbours) with added
// wall until none is left, walking the man out of a dead end he stands in
// (pushing a box ahead of him when it can move); manPos null: no man takes
// part. Returns the number of cells walled. The wall counts and sweep lists
// live in the workspace.
size_t FillDeadEnds(GeometryWorkspace* workspace, size_t width, uint8_t* grid, size_t height,
                    int32_t* manPos);

// Where the "Cleaned level" message and picture of a pass go: the level
// named in the message, the picture asked for, and the text they are
// appended to (nothing is drawn without one).
struct CleaningLog {
  const c_SokobanLevel* level;
  Picture picture;
  std::string* text;
};

// What the whole cleaning found out about the level.
struct CleaningResult {
  bool notClosed = false;   // the man reaches the edge of the level text
  int32_t boxCount = 0;     // boxes left in the cleaned grid
  int32_t targetCount = 0;  // targets left in the cleaned grid
};

// The whole cleaning of the default and internal-walls modes: cleans grid
// (the level's size) until no box is walled any more, appending the
// cleaning pictures to *pictures, and counts the remaining boxes and
// targets. With manIgnored the man's area is cleaned as always, but he is
// not walked, no picture is drawn and the closed test is made on the
// first flood only.
CleaningResult CleanLevel(GeometryWorkspace* workspace, const c_SokobanLevel& level,
                          uint8_t* grid, int32_t* manPos, bool manIgnored,
                          Picture cleanedPrint, std::string* pictures);

#endif  // SOKOTWIN_GEOMETRY_CLEANING_H_
