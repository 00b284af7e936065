// Making a key, its names, and the key order (see level_key.h).
#include "search/level_key.h"

#include <cstring>
#include <new>

// Asks for the object's size plus the packed bytes, so a key and its packed form share one
// allocation; NewLevelKey puts the bytes just past the object.
void* LevelKey::operator new(size_t size, PackedRoom room) {
  return ::operator new(size + room.bytes);
}

// A key with no source file gives an empty path; the tests report such entries as "own file".
const VString& StoredEntry::DisplayPath() const {
  static const VString kNone;
  return file != nullptr ? file->displayPath : kNone;
}

const VString& StoredEntry::FullPath() const {
  static const VString kNone;
  return file != nullptr ? file->fullPath : kNone;
}

// A zero or negative size copies no bytes, but packedSize keeps the value it was given.
std::unique_ptr<LevelKey> NewLevelKey(const uint8_t* packed, int32_t packedSize) {
  const size_t bytes = packedSize > 0 ? static_cast<size_t>(packedSize) : 0;
  std::unique_ptr<LevelKey> key(new (LevelKey::PackedRoom{bytes}) LevelKey);
  // The packed form sits in the extra room right after the LevelKey object, so it lives and dies
  // with the key.
  uint8_t* own = reinterpret_cast<uint8_t*>(key.get() + 1);
  if (bytes > 0) memcpy(own, packed, bytes);
  key->form.packed = own;
  key->form.packedSize = packedSize;
  return key;
}

std::unique_ptr<LevelKey> MakeLevelKey(const c_SokobanLevel& level, int32_t levelNumber,
                                       Examination* exam) {
  return MakeLevelKey(level.firstLine, level.lastLine, levelNumber, exam);
}

std::unique_ptr<LevelKey> MakeLevelKey(int32_t firstLine, int32_t lastLine, int32_t levelNumber,
                                       Examination* exam) {
  CanonicalForm& form = exam->form;
  const KeyForm view{form.packed.get(), form.packedSize, form.normWidth, form.normHeight,
                     form.normManPos};
  std::unique_ptr<LevelKey> key =
      MakeLevelKey(firstLine, lastLine, levelNumber, view, exam->freeBoxCount);
  // The key now holds its own copy, so the examination's packed buffer is freed here.
  form.packed.reset();
  return key;
}

std::unique_ptr<LevelKey> MakeLevelKey(int32_t firstLine, int32_t lastLine, int32_t levelNumber,
                                       const KeyForm& form, int32_t freeBoxCount) {
  std::unique_ptr<LevelKey> key = NewLevelKey(form.packed, form.packedSize);
  key->form.normWidth = form.normWidth;
  key->form.normHeight = form.normHeight;
  key->form.normManPos = form.normManPos;
  key->firstLine = firstLine;
  key->lastLine = lastLine;
  key->freeBoxCount = freeBoxCount;
  key->levelNumber = levelNumber;
  return key;
}

// Null sorts before every key, and a key compared with itself is equal without comparing forms.
int CompareLevelKeys(const LevelKey* a, const LevelKey* b) {
  if (a == b) return 0;
  if (!a) return -1;
  if (!b) return 1;
  return CompareCanonicalForms(a->form, b->form);
}
