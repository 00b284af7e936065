// PackGrid: the packed form of a row of cells written the plain way, one
// run at a time, code by code: the reference that the packing's fast paths
// (lengths from rows and columns, orientations packed piece by piece) are
// tested against.
#ifndef SOKOTWIN_TESTS_PACKING_REFERENCE_H_
#define SOKOTWIN_TESTS_PACKING_REFERENCE_H_

#include <cstddef>
#include <cstdint>

// Packs cellCount cells; returns a block from malloc that the caller owns
// (never null unless the allocation fails), PackBlockSize(cellCount) bytes,
// and its used length in *packedLength (0 for no cells).
uint8_t* PackGrid(size_t cellCount, const uint8_t* cells, size_t* packedLength);

#endif  // SOKOTWIN_TESTS_PACKING_REFERENCE_H_
