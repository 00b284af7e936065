// LevelKey: what the duplicate search keeps of a level after its file is
// closed, in as few bytes as this allows. It has two parts: the stored
// entry, what the level is (its canonical form, line range, number, free
// boxes and file), which does not depend on the run and can be written
// away and read back whole (stored_level.h); and the run's bookkeeping
// about it (its duplicate group and marker, its place in the entry list).
// The bytes of the canonical form are not part of the key: a key made here
// carries its own copy right behind it, in the same allocation; a key kept
// by an index points into the index's storage. The names of the file an
// entry comes from are shared by all of the file's entries.
#ifndef SOKOTWIN_SEARCH_LEVEL_KEY_H_
#define SOKOTWIN_SEARCH_LEVEL_KEY_H_

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/vstring.h"
#include "geometry/canonical_form.h"
#include "geometry/examine.h"
#include "levels/level.h"
#include "search/source_file.h"

// The canonical form as a key holds it: the packed bytes are borrowed.
using KeyForm = CanonicalFormView;

// What a level is, as the search keeps it.
struct StoredEntry {
  KeyForm form;
  // The names of its file (collection pass, and named files kept for
  // --cross); null: no names (the named file being read).
  const SourceFile* file = nullptr;
  int32_t firstLine = 0;
  int32_t lastLine = 0;
  int32_t freeBoxCount = 0;
  int32_t levelNumber = 0;  // position in its file, from 1

  // The file's names; empty when the entry has none.
  const VString& DisplayPath() const;
  const VString& FullPath() const;
  // Read in the named pass: in the named file being read, or in a named
  // file before it (--cross).
  bool FromNamedPass() const { return file == nullptr || file->namedPass; }
};

// The stored entry and what the run keeps about it.
struct LevelKey : StoredEntry {
  LevelKey* next = nullptr;  // next member of its group
  int32_t group = 0;         // duplicate group, 0 when none
  int32_t siblingIndex = 0;  // man-less key: position of its level's first key
  int32_t headPosition = 0;  // position + 1 of its group head in the entry list
  char marker = 0;           // '=', '~', '#' or 0

  // A key made by NewLevelKey is one block with its packed bytes behind
  // it; delete gives the block back whole.
  struct PackedRoom {
    size_t bytes;
  };
  static void* operator new(size_t size, PackedRoom room);
  static void* operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void* block, PackedRoom) { ::operator delete(block); }
  static void operator delete(void* block) { ::operator delete(block); }
};

// A key holding a copy of the packedSize bytes at packed (none when
// packedSize <= 0), every other field at its default.
std::unique_ptr<LevelKey> NewLevelKey(const uint8_t* packed, int32_t packedSize);

// A new key for the level numbered levelNumber in its file, taking the
// canonical form over from its examination (whose packed bytes are freed).
std::unique_ptr<LevelKey> MakeLevelKey(const c_SokobanLevel& level, int32_t levelNumber,
                                       Examination* exam);
// The same for a level known by its lines only.
std::unique_ptr<LevelKey> MakeLevelKey(int32_t firstLine, int32_t lastLine, int32_t levelNumber,
                                       Examination* exam);
// The same from a form whose packed bytes are copied (the examination is
// left as it is).
std::unique_ptr<LevelKey> MakeLevelKey(int32_t firstLine, int32_t lastLine, int32_t levelNumber,
                                       const KeyForm& form, int32_t freeBoxCount);

// Order of the indexes: packed size, then normWidth, then normHeight, then
// the packed bytes as unsigned values (the order of the canonical forms);
// absent keys first. The man is not compared.
int CompareLevelKeys(const LevelKey* a, const LevelKey* b);

#endif  // SOKOTWIN_SEARCH_LEVEL_KEY_H_
