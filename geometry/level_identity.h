// The level identity: the name under which level databases and other
// Sokoban programs know a level, so that it can be looked up across them.
// A level turned, mirrored, shifted, decorated outside its walls, or with
// its man on another cell he can reach without pushing, keeps its identity.
//
// It is made from the level as read (its grid and man cell; a grid whose
// boxes were stripped gives the identity of the stripped level):
//   1. Flood from the man through every cell that is not a wall; boxes do
//      not stop this flood. Every cell it does not reach counts as wall.
//   2. Trim to the bounding rectangle of the reached cells, widened by one
//      cell on every side (those cells are walls). A level whose flood
//      reaches the edge of its text (through floor or through a box) is not
//      closed and has no identity; its board is still drawn, bounded by its
//      text, the cells beyond it counting as wall.
//   3. Draw the board as level text: every cell the man can reach from his
//      own without pushing a box as "@" ("+" on a target), the others with
//      "#" wall, "$" box, "." target, "*" box on target and " " floor; each
//      row ends in LF (0x0A), the last one too.
//   4. Take the MD5 digest of those bytes; its first 8 bytes as 16 hex
//      digits in upper case.
//   5. Do this for the board in each of its eight orientations
//      (orientation.h) and keep the smallest (compared as text, which is the
//      order of the digest bytes as unsigned values).
// A level has an identity only with exactly one man. The man's cell is his
// cell as read; a mark to ignore him is not looked at.
// Nothing here keeps or shares state: every call works on its own locals.
#ifndef SOKOTWIN_GEOMETRY_LEVEL_IDENTITY_H_
#define SOKOTWIN_GEOMETRY_LEVEL_IDENTITY_H_

#include <string>

#include "levels/level.h"

// The board of steps 1 to 3 in the level's own orientation. With
// markManArea false, only the man's own cell is drawn as the man (the board
// as the level shows it). Empty when the level has no grid or no man.
std::string IdentityBoard(const c_SokobanLevel& level, bool markManArea);

// The level's identity, 16 upper-case hex digits; empty when the level has
// no grid, no man or several men, or is not closed.
std::string LevelIdentity(const c_SokobanLevel& level);

#endif  // SOKOTWIN_GEOMETRY_LEVEL_IDENTITY_H_
