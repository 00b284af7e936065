// KeyDigest: a short, stable name of a level's canonical form and the man's
// cell in it, for joining the records of two runs or of two programs. Two
// level keys get the same digest when they compare equal and their men
// stand on the same canonical cell, and (barring an MD5 collision) only then.
//
// The digest is the MD5 of this message, as 32 lower-case hex digits:
//   bytes 0-3   canonical width   (32-bit two's complement, little-endian)
//   bytes 4-7   canonical height  (likewise)
//   bytes 8-11  the man's index in the canonical grid, row * width +
//               column; -1 (FF FF FF FF) when the man is ignored
//   bytes 12-   the packed canonical form (packing.h), all of its bytes
// Example: a 3 x 3 grid packed as 01 03 C8 with the man at index 6 is the
// message 03 00 00 00 03 00 00 00 06 00 00 00 01 03 C8, whose digest is
// d9b1605a874780b5e790716acb70aa17.
#ifndef SOKOTWIN_GEOMETRY_KEY_DIGEST_H_
#define SOKOTWIN_GEOMETRY_KEY_DIGEST_H_

#include <cstddef>
#include <cstdint>
#include <string>

// The digest of a canonical form of width x height cells packed into
// packedSize bytes, with the man on canonical index manCell (-1: ignored).
std::string KeyDigest(const uint8_t* packed, size_t packedSize, int32_t width, int32_t height,
                      int32_t manCell);

#endif  // SOKOTWIN_GEOMETRY_KEY_DIGEST_H_
