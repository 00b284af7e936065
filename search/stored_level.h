// StoredLevel: what the reports say about a level slot of a file, taken
// from the level as read: its lines, its size, title and author, its
// identity, and whether it has a grid and a man. The reports read these
// here and never the grid, so that a level whose file was not read again
// (its facts came from the library index) is said in the same words.
//
// Both this and a key's stored entry (level_key.h) are written and read
// back whole, in the byte order of byte_codec.h:
//   stored level:  i32 firstLine, i32 lastLine, i32 rows, i32 columns,
//                  u8 flags (1 too large, 2 has a man, 4 has an identity),
//                  text title, text author, text identity
//   stored entry:  i32 packedSize, i32 normWidth, i32 normHeight,
//                  i32 normManPos, packedSize bytes, i32 firstLine,
//                  i32 lastLine, i32 freeBoxCount, i32 levelNumber
// The file of an entry is not part of it: whoever stores entries stores
// them by file. Worked example: the stored entry of a 2x1 form 0x41 0x42
// with the man at 1, lines 3 to 4, no free box, level 2:
//   02000000 02000000 01000000 01000000 4142 03000000 04000000 00000000
//   02000000
#ifndef SOKOTWIN_SEARCH_STORED_LEVEL_H_
#define SOKOTWIN_SEARCH_STORED_LEVEL_H_

#include <cstdint>
#include <string>

#include "base/byte_codec.h"
#include "base/vstring.h"
#include "levels/level.h"
#include "search/level_key.h"

struct StoredLevel {
  int32_t firstLine = 0;
  int32_t lastLine = 0;
  int32_t rows = 0;     // without the frame
  int32_t columns = 0;  // without the frame
  bool tooLarge = false;
  bool hasMan = false;
  bool hasIdentity = false;  // the identity was asked for (it may be empty)
  VString title;
  VString author;
  std::string identity;  // empty: the level has none
};

// The facts of level as read; its identity only when withIdentity (it
// costs a walk over the level).
StoredLevel StoredLevelOf(const c_SokobanLevel& level, bool withIdentity);

void WriteStoredLevel(const StoredLevel& level, ByteWriter* out);
// False when in runs out first. The level's texts keep their storage
// where they can: one level read over another allocates nothing.
bool ReadStoredLevel(ByteReader* in, StoredLevel* level);

// The entry's file is not written.
void WriteStoredEntry(const StoredEntry& entry, ByteWriter* out);
// The packed bytes of the entry read are borrowed from in's data. False
// when in runs out first or the form cannot be one (a negative size).
bool ReadStoredEntry(ByteReader* in, StoredEntry* entry);

#endif  // SOKOTWIN_SEARCH_STORED_LEVEL_H_
