// The picture of a level grid as level text. All pictures of the program
// (cleaned and normalized levels) are drawn by it; the caller decides where
// the text goes.
#ifndef SOKOTWIN_GEOMETRY_GRID_PRINTER_H_
#define SOKOTWIN_GEOMETRY_GRID_PRINTER_H_

#include <cstdint>
#include <string>

// Appends to *text the interior of a width x height grid (the frame is left
// out), one line per row: '#' wall, '$' box, '.' target, '*' box on target,
// '@' man, '+' man on target, blank floor. With markAddedWalls, walls that
// cleaning added (code 30) are drawn as 'X'. A grid without interior gives
// "invalid level xsz %d, ysz %d" with no line end.
void DrawGrid(int32_t width, int32_t height, const uint8_t* grid, int64_t manColumn,
              int64_t manRow, bool markAddedWalls, std::string* text);

#endif  // SOKOTWIN_GEOMETRY_GRID_PRINTER_H_
