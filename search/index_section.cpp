// A prepared file as index bytes and back (see index_section.h).
#include "search/index_section.h"

#include "search/stored_level.h"

namespace {

// Bits of the flags byte that starts each examination; the reader tests each bit apart, so they
// may be set together.
enum ExamFlag : uint8_t { kNotClosed = 1, kManMoved = 2, kManlessFollows = 4 };

// Far more slots than any file holds: a count beyond it is damage, and
// nothing is allocated for it.
const uint32_t kMostSlots = 1u << 26;

void WriteExamination(const Examination& exam, const StoredLevel& level, int32_t number,
                      bool manlessFollows, ByteWriter* out) {
  out->U8(static_cast<uint8_t>((exam.notClosed ? kNotClosed : 0) |
                               (exam.manMoved ? kManMoved : 0) |
                               (manlessFollows ? kManlessFollows : 0)));
  out->I32(exam.boxCount);
  out->I32(exam.targetCount);
  StoredEntry entry;
  // The entry points at the examination's packed buffer, so exam must stay alive until
  // WriteStoredEntry returns.
  entry.form.packed = exam.form.packed.get();
  entry.form.packedSize = exam.form.packedSize;
  entry.form.normWidth = exam.form.normWidth;
  entry.form.normHeight = exam.form.normHeight;
  entry.form.normManPos = exam.form.normManPos;
  // The lines come from the stored level; ReadExamination does not copy them back, since the level
  // itself holds them.
  entry.firstLine = level.firstLine;
  entry.lastLine = level.lastLine;
  entry.freeBoxCount = exam.freeBoxCount;
  entry.levelNumber = number;
  WriteStoredEntry(entry, out);
}

// *manlessFollows receives flag 4; *packed the form's packed bytes,
// borrowed from in's data.
bool ReadExamination(ByteReader* in, Examination* exam, const uint8_t** packed,
                     bool* manlessFollows) {
  const uint8_t flags = in->U8();
  exam->notClosed = (flags & kNotClosed) != 0;
  exam->manMoved = (flags & kManMoved) != 0;
  *manlessFollows = (flags & kManlessFollows) != 0;
  exam->boxCount = in->I32();
  exam->targetCount = in->I32();
  StoredEntry entry;
  if (!ReadStoredEntry(in, &entry)) return false;
  CanonicalForm& form = exam->form;
  form.packedSize = entry.form.packedSize;
  form.normWidth = entry.form.normWidth;
  form.normHeight = entry.form.normHeight;
  form.normManPos = entry.form.normManPos;
  // The read form owns no buffer: its bytes are reached through *packed, which points into the
  // section's data, so that data must outlive any use of the examination's form.
  form.packed.reset();
  *packed = entry.form.packed;
  exam->freeBoxCount = entry.freeBoxCount;
  return true;
}

// Writer and reader both use this test to decide whether examinations follow the stored level; any
// difference would put the byte stream out of step.
bool Admitted(const StoredLevel& level) { return !level.tooLarge && level.hasMan; }

}  // namespace

std::string EncodePreparedFile(const PreparedFile& file) {
  std::string bytes;
  ByteWriter out(&bytes);
  out.U8(file.skipped ? 1 : 0);
  out.I32(file.binaryLine);
  out.U32(file.binaryMask);
  out.U8(file.format == FileFormat::kSlc ? 1 : 0);
  out.Text(file.readError);
  out.U32(static_cast<uint32_t>(file.levels.size()));
  for (size_t i = 0; i < file.levels.size(); ++i) {
    const PreparedLevel& level = file.levels[i];
    out.U8(level.present ? 1 : 0);
    if (!level.present) continue;
    WriteStoredLevel(level.level, &out);
    if (!Admitted(level.level)) continue;
    // Level numbers are 1-based: slot 0 is written as level 1.
    const int32_t number = static_cast<int32_t>(i) + 1;
    WriteExamination(level.exam, level.level, number, level.manlessExamined, &out);
    if (level.manlessExamined) {
      // Written with flag 4 clear, as the reader refuses a second man-less examination that claims
      // yet another follows.
      WriteExamination(level.manless, level.level, number, false, &out);
    }
  }
  return bytes;
}

bool SectionReader::Begin(PreparedFile* file, uint32_t* slots) {
  file->opened = true;
  file->skipped = in_.U8() != 0;
  file->binaryLine = in_.I32();
  file->binaryMask = in_.U32();
  file->format = in_.U8() == 1 ? FileFormat::kSlc : FileFormat::kText;
  file->readError = in_.Text();
  *slots = in_.U32();
  // Every slot takes a byte at least.
  return in_.ok() && *slots <= kMostSlots && *slots <= in_.Left();
}

// The level read before is read over: its texts' storage serves again.
bool SectionReader::Next(PreparedLevel* level) {
  // These fields are cleared before anything can return, so a slot without a level or without
  // examinations keeps no pointer or man-less flag from the slot read before into the same
  // PreparedLevel.
  level->present = in_.U8() != 0;
  level->manlessExamined = false;
  level->storedPacked = nullptr;
  level->storedManlessPacked = nullptr;
  // Tested after the first read: a section ending before this slot fails here.
  if (!in_.ok()) return false;
  if (!level->present) return true;
  if (!ReadStoredLevel(&in_, &level->level)) return false;
  if (!Admitted(level->level)) return true;
  if (!ReadExamination(&in_, &level->exam, &level->storedPacked, &level->manlessExamined)) {
    return false;
  }
  if (!level->manlessExamined) return true;
  bool more = false;
  return ReadExamination(&in_, &level->manless, &level->storedManlessPacked, &more) && !more;
}

bool DecodePreparedFile(const uint8_t* data, size_t size, PreparedFile* file) {
  SectionReader reader(data, size);
  uint32_t slots = 0;
  if (!reader.Begin(file, &slots)) return false;
  file->levels.clear();
  // Begin capped slots at 2^26 and at the bytes left, so a damaged count cannot make this resize
  // huge; clearing first gives every slot default fields where Next sets none.
  file->levels.resize(slots);
  for (PreparedLevel& level : file->levels) {
    if (!reader.Next(&level)) return false;
  }
  // Trailing bytes after the last slot make the section fail.
  return reader.AtEnd();
}
