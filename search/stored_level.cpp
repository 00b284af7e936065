// A level slot's facts, and the bytes of stored levels and entries (see
// stored_level.h).
#include "search/stored_level.h"

#include "geometry/level_identity.h"

namespace {

// The three booleans share the one flags byte written after the four i32 fields; ReadStoredLevel
// tests each bit on its own, so a too-large level with a man and no identity writes 1 | 2 = 3.
enum LevelFlag : uint8_t { kTooLarge = 1, kHasMan = 2, kHasIdentity = 4 };

// The text goes out with its length, not up to a nul, so bytes after an embedded nul are kept.
void WriteText(const VString& text, ByteWriter* out) { out->Text(text.Text(), text.Length()); }

// Into the text's own block where it has one: no allocation per level.
void ReadText(ByteReader* in, VString* text) {
  size_t count = 0;
  const char* bytes = in->TextBytes(&count);
  text->Assign(bytes, static_cast<int>(count));
}

// The identity's overload: assign copies the count bytes, so the string owns them, unlike an
// entry's packed bytes.
void ReadText(ByteReader* in, std::string* text) {
  size_t count = 0;
  const char* bytes = in->TextBytes(&count);
  text->assign(bytes, count);
}

}  // namespace

StoredLevel StoredLevelOf(const c_SokobanLevel& level, bool withIdentity) {
  StoredLevel stored;
  stored.firstLine = level.firstLine;
  stored.lastLine = level.lastLine;
  // The level as held has a frame one cell wide on each side, which is not counted: a drawing of 4
  // rows of 5 gives rows 4 and columns 5.
  stored.rows = level.height - 2;
  stored.columns = level.width - 2;
  stored.tooLarge = level.tooLarge;
  // A man position of 0 or below counts as no man.
  stored.hasMan = level.manPos > 0;
  stored.title = level.title;
  stored.author = level.author;
  // Without withIdentity the identity stays empty and hasIdentity false.
  if (withIdentity) {
    stored.hasIdentity = true;
    stored.identity = LevelIdentity(level);
  }
  return stored;
}

void WriteStoredLevel(const StoredLevel& level, ByteWriter* out) {
  out->I32(level.firstLine);
  out->I32(level.lastLine);
  out->I32(level.rows);
  out->I32(level.columns);
  out->U8(static_cast<uint8_t>((level.tooLarge ? kTooLarge : 0) | (level.hasMan ? kHasMan : 0) |
                               (level.hasIdentity ? kHasIdentity : 0)));
  WriteText(level.title, out);
  WriteText(level.author, out);
  // The identity is written even when hasIdentity is false, so the record's layout never depends
  // on the flags.
  out->Text(level.identity);
}

bool ReadStoredLevel(ByteReader* in, StoredLevel* level) {
  level->firstLine = in->I32();
  level->lastLine = in->I32();
  level->rows = in->I32();
  level->columns = in->I32();
  const uint8_t flags = in->U8();
  level->tooLarge = (flags & kTooLarge) != 0;
  level->hasMan = (flags & kHasMan) != 0;
  level->hasIdentity = (flags & kHasIdentity) != 0;
  ReadText(in, &level->title);
  ReadText(in, &level->author);
  ReadText(in, &level->identity);
  // The fields are read with no check between them; only this final ok() tells whether the input
  // ran out, and on false level may already hold some of what was read.
  return in->ok();
}

void WriteStoredEntry(const StoredEntry& entry, ByteWriter* out) {
  // A packedSize of 0 or below is written as 0 with no bytes after it, so a negative size reads
  // back as 0.
  const int32_t size = entry.form.packedSize > 0 ? entry.form.packedSize : 0;
  out->I32(size);
  out->I32(entry.form.normWidth);
  out->I32(entry.form.normHeight);
  out->I32(entry.form.normManPos);
  if (size > 0) out->Bytes(entry.form.packed, static_cast<size_t>(size));
  out->I32(entry.firstLine);
  out->I32(entry.lastLine);
  out->I32(entry.freeBoxCount);
  out->I32(entry.levelNumber);
}

bool ReadStoredEntry(ByteReader* in, StoredEntry* entry) {
  const int32_t size = in->I32();
  // A negative size is refused before the cast below would turn it into a huge byte count.
  if (size < 0) return false;
  entry->form.packedSize = size;
  entry->form.normWidth = in->I32();
  entry->form.normHeight = in->I32();
  entry->form.normManPos = in->I32();
  // The form points into the reader's buffer, which must outlive the entry.
  entry->form.packed = in->Bytes(static_cast<size_t>(size));
  entry->firstLine = in->I32();
  entry->lastLine = in->I32();
  entry->freeBoxCount = in->I32();
  entry->levelNumber = in->I32();
  return in->ok();
}
