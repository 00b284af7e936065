// Cleaning of a level grid before it is compared: everything the man cannot
// reach becomes wall, dead-end pockets are filled, and boxes that can never
// move again become wall. The same steps tell whether the level is closed
// and how many boxes and targets it really has. All of it works on the
// normalization's private copy of the grid and on the shared scratch area,
// which must be set up for the grid's level first (SetUpScratch).
//
// The man position is the level's manPos: a cell index whose top bit, when
// set, means "the man is ignored" (his low 31 bits still give his cell).
#ifndef SOKOTWIN_GEOMETRY_CLEANING_H_
#define SOKOTWIN_GEOMETRY_CLEANING_H_

#include <cstddef>
#include <cstdint>

#include "levels/level.h"

// Walls up (code 30) every interior cell that is not a wall and that the man
// cannot reach, boxes ignored. With checkClosed, returns true when he can
// reach the outermost ring of the level text (the level is not closed);
// otherwise returns false.
bool FloodManArea(int32_t manPos, uint8_t* grid, bool checkClosed);

// Fills dead ends (non-target cells with three wall neighbours) with added
// wall until none is left, walking the man out of a dead end he stands in
// (pushing a box ahead of him when it can move). Returns the number of cells
// walled.
size_t FillDeadEnds(size_t width, uint8_t* grid, size_t height, int32_t* manPos);

// One cleaning pass: dead ends, then frozen boxes (cornered boxes and groups
// of boxes blocking each other against walls) turned into wall, repeated
// while both keep changing the grid. Prints the "Cleaned level" message and
// picture under cleanedPrint ('d', or 'D' to show added walls as X) when
// something changed. Returns true when at least one box became wall.
bool CleanPass(uint8_t* grid, size_t width, size_t height, int32_t* manPos,
               char cleanedPrint);

// The whole cleaning of the default and internal-walls modes: sets the
// level's notClosed, cleans until no box is walled any more, and counts the
// remaining boxes and targets into the level.
void CleanLevel(c_SokobanLevel* level, uint8_t* grid, int32_t* manPos, char cleanedPrint);

#endif  // SOKOTWIN_GEOMETRY_CLEANING_H_
