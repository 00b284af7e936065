// Packing: the packed form of a canonical grid, the byte string that the
// duplicate search compares. Cells become symbols (floor 0, box 1, target 2,
// box on target 3, wall 4), runs of equal symbols become 3-bit codes, and
// the codes are written as one bit stream, most significant bit first. The
// width is not encoded.
//
// Normalization packs only the orientation it keeps: PackedLengths gives
// every orientation's length without packing it, and OrientedPacker packs
// an orientation straight from the grid as far as a comparison needs.
// UnpackCells is the way back, for the similarity search, which counts
// the cells in which two forms differ.
#ifndef SOKOTWIN_GEOMETRY_PACKING_H_
#define SOKOTWIN_GEOMETRY_PACKING_H_

#include <cstddef>
#include <cstdint>

#include "geometry/orientation.h"

// The cells of a packed form of cellCount cells, as cell bytes (kFloor,
// kBox, kTarget, kBox | kTarget, kTextWall for a wall) into cells
// (cellCount bytes). False when the form ends before cellCount cells or
// holds more of them (cells then holds no meaning). Only for the forms of
// examined grids, whose walls never carry the target flag (the frame does:
// it is packed as a symbol of its own, which reads back as walls).
bool UnpackCells(const uint8_t* packed, size_t packedLength, size_t cellCount, uint8_t* cells);

// Bytes of a block that any packed form of cellCount cells fits in: 3 bits
// per cell, and some room to spare.
size_t PackBlockSize(size_t cellCount);

// The packed lengths in bytes of the eight orientations of a width x height
// grid, lengths[t] for orientation t, found from the runs of its rows and
// columns without writing a code.
void PackedLengths(const uint8_t* cells, size_t width, size_t height, size_t lengths[8]);

// Writes 3-bit codes from the top bit of each byte down. Codes gather in a
// small accumulator and leave it a whole byte at a time; Finish writes the
// last, partly filled byte with its low bits zero.
class CodeWriter {
 public:
  explicit CodeWriter(uint8_t* out) : out_(out) {}
  void Put(uint8_t code) { PutCodes(code, 1); }
  // count codes at once (at most 16), the first in the highest bits.
  void PutCodes(uint64_t codes, int count) {
    // Only the pending bits of the accumulator matter; older ones are
    // shifted out or left above them.
    bits_ = (bits_ << (3 * count)) | codes;
    pending_ += 3 * count;
    while (pending_ >= 8) {
      pending_ -= 8;
      out_[length_++] = static_cast<uint8_t>(bits_ >> pending_);
    }
  }
  void Finish() {
    if (pending_ > 0) out_[length_++] = static_cast<uint8_t>(bits_ << (8 - pending_));
    pending_ = 0;
  }
  // Bytes written, each of them final.
  size_t length() const { return length_; }
  uint8_t* out() const { return out_; }

 private:
  uint8_t* out_;
  size_t length_ = 0;
  uint64_t bits_ = 0;
  int pending_ = 0;
};

// Packs one orientation of a grid, read straight from the grid, a piece at
// a time: two orientations can be compared up to their first differing
// byte without either being packed in full.
class OrientedPacker {
 public:
  // out: a block of PackBlockSize(cells of the grid) bytes.
  OrientedPacker(const uint8_t* cells, const OrientationWalk& walk, uint8_t* out)
      : cells_(cells, walk), writer_(out) {}

  // Packs on until at least bytes bytes are final or the form is complete;
  // returns the number of final bytes at out().
  size_t PackUntil(size_t bytes);
  // Packs the rest; returns the form's length.
  size_t PackAll() { return PackUntil(SIZE_MAX); }
  uint8_t* out() const { return writer_.out(); }

 private:
  OrientedCells cells_;
  CodeWriter writer_;
  uint8_t symbol_ = 0xFF;  // the run being gathered (none yet)
  size_t run_ = 0;
  bool done_ = false;
};

#endif  // SOKOTWIN_GEOMETRY_PACKING_H_
