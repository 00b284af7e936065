// PrintGrid: the picture of a level on standard output, as level text. All
// pictures of the program (cleaned and normalized levels) go through it.
#ifndef SOKOTWIN_GEOMETRY_GRID_PRINTER_H_
#define SOKOTWIN_GEOMETRY_GRID_PRINTER_H_

#include <cstdint>

// Prints the interior of a width x height grid (the frame is left out), one
// line per row: '#' wall, '$' box, '.' target, '*' box on target, '@' man,
// '+' man on target, blank floor. With markAddedWalls, walls that cleaning
// added (code 30) print as 'X'. A grid without interior prints
// "invalid level xsz %d, ysz %d" with no line end.
void PrintGrid(int32_t width, int32_t height, const uint8_t* grid, int64_t manColumn,
               int64_t manRow, bool markAddedWalls);

#endif  // SOKOTWIN_GEOMETRY_GRID_PRINTER_H_
