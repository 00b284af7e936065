// The bytes the library index keeps of one file of the collection pass:
// what its preparation found, that is the facts of the reading, the facts
// of every level slot (a StoredLevel) and, for every admitted level, the
// counts and the stored entries of its examinations. That is everything
// the collection pass says of a file and enters from it, as long as it
// needs neither the file's text nor its grids (no -c or -C, no pictures,
// no -L), so that an unchanged file need not be read and examined again.
//
//   u8 skipped, i32 binaryLine, u32 binaryMask, u8 format (0 text, 1 SLC),
//   text readError (why the reading stopped early; empty: it did not),
//   u32 slot count,
//   then per slot: u8 present (0: the slot holds no level; nothing else),
//     stored level (stored_level.h); when admitted (not too large, with a
//     man) its examination, and when flag 4 says so the one with the man
//     ignored (-m), each as:
//       u8 flags (1 not closed, 2 man moved, 4 man-less examination follows),
//       i32 boxCount, i32 targetCount, stored entry
//     (the stored entry holds the canonical form and the free boxes).
#ifndef SOKOTWIN_SEARCH_INDEX_SECTION_H_
#define SOKOTWIN_SEARCH_INDEX_SECTION_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/byte_codec.h"
#include "search/file_preparation.h"

// The section of a file read and prepared (opened, with its collection).
std::string EncodePreparedFile(const PreparedFile& file);

// Reads a section level slot by level slot, so that a file's levels need
// not all be held at once.
class SectionReader {
 public:
  SectionReader(const uint8_t* data, size_t size) : in_(data, size) {}
  // The file's facts (opened, skipped, binary line and mask, format, read
  // error) into *file,
  // and its slot count; false when the section is cut short.
  bool Begin(PreparedFile* file, uint32_t* slots);
  // The next slot, read over *level (the slot read before: its storage
  // serves again), the packed bytes of its forms borrowed from the
  // section's data (PreparedLevel::storedPacked); false when the section
  // does not hold it whole.
  bool Next(PreparedLevel* level);
  // Every slot was read and nothing is left.
  bool AtEnd() const { return in_.ok() && in_.Left() == 0; }

 private:
  ByteReader in_;
};

// The prepared file a section describes, without a collection: its levels'
// facts and examinations only, their packed bytes borrowed from data. False
// when the bytes are not a whole section.
bool DecodePreparedFile(const uint8_t* data, size_t size, PreparedFile* file);

#endif  // SOKOTWIN_SEARCH_INDEX_SECTION_H_
