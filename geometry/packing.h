// PackGrid: the packed form of a canonical grid, the byte string that the
// duplicate search compares. Cells become symbols (floor 0, box 1, target 2,
// box on target 3, wall 4), runs of equal symbols become 3-bit codes, and
// the codes are written as one bit stream, most significant bit first. The
// width is not encoded. Packed forms are only ever compared, never decoded.
#ifndef SOKOTWIN_GEOMETRY_PACKING_H_
#define SOKOTWIN_GEOMETRY_PACKING_H_

#include <cstddef>
#include <cstdint>

// Packs cellCount cells; returns a block from malloc that the caller owns
// (never null unless the allocation fails) and its used length in
// *packedLength (0 for no cells).
uint8_t* PackGrid(size_t cellCount, const uint8_t* cells, size_t* packedLength);

#endif  // SOKOTWIN_GEOMETRY_PACKING_H_
