// The library index file: reading, checking, and writing it anew (see
// library_index.h).
#include "search/library_index.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "base/byte_codec.h"
#include "base/crc32.h"

namespace {

const char kMagic[8] = {'S', 'O', 'K', 'O', 'T', 'W', 'I', 'X'};
const uint32_t kFormatVersion = 1;
const uint32_t kByteOrder = 0x01020304u;
// The first read takes this much: the header of any index, and the table of
// a small one.
const uint32_t kFirstPiece = 64 * 1024;
// Larger pieces than these are damage: no allocation is made for them.
const uint64_t kLargestPiece = uint64_t{1} << 31;

// Every checksum in the file, whether of header, table or section, is this CRC-32 over the whole
// string.
uint32_t Checksum(const std::string& bytes) { return Crc32(bytes.data(), bytes.size()); }

const uint8_t* Data(const std::string& bytes) {
  return reinterpret_cast<const uint8_t*>(bytes.data());
}

// An index entry counts only while the file's identity matches and its size and modification time
// are unchanged.
bool SameFile(const platform::FileIdentity& a, const platform::FileIdentity& b) {
  return a == b && a.size == b.size && a.modified == b.modified;
}

// How long a new index waits for the old one to be closed by another run
// (Windows renames nothing over a file that is open), in steps.
const int kRenameTries = 500;
const std::chrono::milliseconds kRenamePause(20);

bool RenameOverWhenFree(const std::string& from, const std::string& to) {
  // Up to kRenameTries attempts with a pause between each pair. That makes 499 pauses of 20 ms,
  // about ten seconds, before giving up.
  for (int attempt = 1;; ++attempt) {
    if (platform::RenameOver(from.c_str(), to.c_str(), nullptr)) return true;
    if (attempt == kRenameTries) return false;
    std::this_thread::sleep_for(kRenamePause);
  }
}

}  // namespace

LibraryIndex::LibraryIndex(const char* path, std::string settings)
    : path_(path), settings_(std::move(settings)) {}

LibraryIndex::~LibraryIndex() { CloseOld(); }

void LibraryIndex::CloseOld() {
  if (file_ == platform::kInvalidFile) return;
  platform::CloseFile(file_, nullptr);
  file_ = platform::kInvalidFile;
}

void LibraryIndex::Load() {
  platform::OpenRequest request;
  request.read = true;
  request.nonBlocking = true;
  request.share = platform::Share::AllAndRename;  // another run may replace it meanwhile
  // The handle stays open after Load: Take reads sections from it, and Save copies unchanged
  // sections out of it.
  file_ = platform::OpenFile(path_.c_str(), request, nullptr);
  // Missing, or not to be opened: made at the end.
  if (file_ == platform::kInvalidFile) return;
  identity_ = platform::IdentityOf(file_);
  size_ = identity_.size;
  loaded_ = ReadHeaderAndTable();
  // After a failed read the table may be half filled. Clearing it keeps Holds from trusting any of
  // it.
  if (!loaded_) entries_.clear();
}

bool LibraryIndex::ReadPiece(uint64_t offset, uint32_t length, std::string* bytes) {
  // The comparison is written as length > size - offset so that offset + length cannot overflow. A
  // zero length then reads nothing and succeeds.
  if (offset > static_cast<uint64_t>(size_) || length > static_cast<uint64_t>(size_) - offset) {
    return false;
  }
  bytes->resize(length);
  int64_t got = 0;
  return length == 0 || (platform::ReadAt(file_, static_cast<int64_t>(offset), &(*bytes)[0],
                                          length, &got, nullptr) &&
                         got == static_cast<int64_t>(length));
}

// False for damage, and for an index of other settings (not damage).
bool LibraryIndex::ReadHeaderAndTable() {
  std::string first;
  // An index smaller than the first piece is read whole. For example, a 300-byte file gives a
  // first piece of 300 bytes.
  const uint32_t firstLength =
      size_ < static_cast<int64_t>(kFirstPiece) ? static_cast<uint32_t>(size_) : kFirstPiece;
  if (!ReadPiece(0, firstLength, &first) || first.size() < sizeof kMagic ||
      memcmp(first.data(), kMagic, sizeof kMagic) != 0) {
    damaged_ = true;
    return false;
  }
  // A read past the end of the piece is caught only by the single header.ok() test below, after
  // all fields have been read.
  ByteReader header(Data(first) + sizeof kMagic, first.size() - sizeof kMagic);
  const uint32_t version = header.U32();
  const uint32_t order = header.U32();
  const std::string settings = header.Text();
  const uint32_t fileCount = header.U32();
  const uint32_t tableLength = header.U32();
  const uint32_t tableChecksum = header.U32();
  // headerLength counts the magic and every field read so far, up to but not including the header
  // checksum. The checksum covers exactly those bytes, and the table begins 4 bytes after them.
  const size_t headerLength = first.size() - header.Left();
  const uint32_t headerChecksum = header.U32();
  if (!header.ok() || version != kFormatVersion || order != kByteOrder ||
      headerChecksum != Crc32(first.data(), headerLength)) {
    damaged_ = true;
    return false;
  }
  // Other settings leave entries_ empty and loaded_ false without setting damaged_, so Save
  // rewrites the index without reporting damage.
  if (settings != settings_) return false;  // rebuilt for these settings
  std::string table;
  // The table is read again from the file at its own offset, even when the first piece already
  // covered it.
  if (!ReadPiece(headerLength + 4, tableLength, &table) || Checksum(table) != tableChecksum) {
    damaged_ = true;
    return false;
  }
  ByteReader in(Data(table), table.size());
  // The loop stops at the first failed read. The test after it also rejects a table with bytes
  // left over beyond fileCount entries.
  for (uint32_t i = 0; i < fileCount && in.ok(); ++i) {
    const std::string fullPath = in.Text();
    Entry entry;
    entry.identity.device = in.U64();
    entry.identity.inode = in.U64();
    entry.identity.size = in.I64();
    entry.identity.modified = in.I64();
    entry.identity.valid = true;
    entry.offset = in.U64();
    entry.length = in.U32();
    entry.checksum = in.U32();
    // If a path appears twice, emplace keeps the first entry.
    entries_.emplace(fullPath, entry);
  }
  if (!in.ok() || in.Left() != 0) {
    damaged_ = true;
    return false;
  }
  return true;
}

bool LibraryIndex::Damaged() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return damaged_;
}

bool LibraryIndex::Holds(const std::string& fullPath,
                         const platform::FileIdentity& identity) const {
  // entries_ is only read after Load, so this lookup takes no lock.
  auto found = entries_.find(fullPath);
  return found != entries_.end() && SameFile(found->second.identity, identity);
}

bool LibraryIndex::Take(const std::string& fullPath, std::string* section) {
  auto found = entries_.find(fullPath);
  if (found == entries_.end()) return false;
  const Entry& entry = found->second;
  bool read = false;
  {
    // The lock serializes reads on the shared file_ handle, which threads calling Take use at the
    // same time.
    std::lock_guard<std::mutex> lock(mutex_);
    read = ReadPiece(entry.offset, entry.length, section);
  }
  // Checked outside the lock: another thread's read need not wait for it.
  if (read && Checksum(*section) == entry.checksum) return true;
  NoteDamage();
  return false;
}

void LibraryIndex::NoteDamage() {
  std::lock_guard<std::mutex> lock(mutex_);
  damaged_ = true;
}

void LibraryIndex::KeepUnchanged(const std::string& fullPath) {
  auto found = entries_.find(fullPath);
  // Only a path the index holds is recorded, and only once. keptAt_ maps each path to its position
  // in kept_.
  if (found == entries_.end() || keptAt_.count(fullPath) != 0) return;
  keptAt_.emplace(fullPath, kept_.size());
  Kept kept;
  kept.fullPath = fullPath;
  kept.entry = found->second;
  kept.unchanged = true;
  kept_.push_back(std::move(kept));
}

void LibraryIndex::KeepNew(const std::string& fullPath, const platform::FileIdentity& identity,
                           std::string section) {
  // A new entry's offset stays 0 here. HeaderAndTable assigns the real offset when the index is
  // written.
  if (keptAt_.count(fullPath) != 0) return;  // the same file met again
  keptAt_.emplace(fullPath, kept_.size());
  Kept kept;
  kept.fullPath = fullPath;
  kept.entry.identity = identity;
  kept.entry.length = static_cast<uint32_t>(section.size());
  kept.entry.checksum = Checksum(section);
  kept.section = std::move(section);
  kept_.push_back(std::move(kept));
}

std::string LibraryIndex::HeaderAndTable(const std::vector<Kept>& kept) const {
  std::string table;
  ByteWriter out(&table);
  size_t tableLength = 0;
  for (const Kept& file : kept) {
    // Sizes counted as the writes below lay them out: 4 bytes before the path's bytes, five 8-byte
    // fields and two 4-byte fields. For example, a 10-byte path gives 4 + 10 + 40 + 8 = 62 bytes.
    tableLength += 4 + file.fullPath.size() + 8 * 5 + 4 * 2;
  }
  std::string header(kMagic, sizeof kMagic);
  ByteWriter head(&header);
  head.U32(kFormatVersion);
  head.U32(kByteOrder);
  head.Text(settings_);
  head.U32(static_cast<uint32_t>(kept.size()));
  head.U32(static_cast<uint32_t>(tableLength));
  const size_t tableChecksumAt = header.size();
  head.U32(0);  // the table's checksum, once it is known
  // The first section begins after the header, its 4-byte checksum and the table. Each section
  // follows the one before in kept order.
  uint64_t offset = header.size() + 4 + tableLength;
  for (const Kept& file : kept) {
    out.Text(file.fullPath);
    out.U64(file.entry.identity.device);
    out.U64(file.entry.identity.inode);
    out.I64(file.entry.identity.size);
    out.I64(file.entry.identity.modified);
    out.U64(offset);
    out.U32(file.entry.length);
    out.U32(file.entry.checksum);
    offset += file.entry.length;
  }
  std::string tableChecksum;
  ByteWriter(&tableChecksum).U32(Checksum(table));
  // The placeholder is patched with the table's checksum first. Only then is the header checksum
  // taken, so that it covers the patched value.
  header.replace(tableChecksumAt, 4, tableChecksum);
  head.U32(Checksum(header));
  return header + table;
}

LibraryIndex::Saved LibraryIndex::Save() {
  // A rewrite is needed when nothing trustworthy was loaded, damage was found, or a file in the
  // index was not met this run. Because Kept entries are unique and only held paths are kept
  // unchanged, equal counts with every file unchanged mean the same set.
  bool changed = !loaded_ || Damaged() || kept_.size() != entries_.size();
  for (const Kept& file : kept_) changed = changed || !file.unchanged;
  if (!changed) {
    kept_.clear();
    keptAt_.clear();
    return Saved::kUnchanged;
  }
  // The process number makes the name differ between runs writing at the same time.
  const std::string newPath = path_ + ".new-" + std::to_string(platform::ProcessNumber());
  platform::OpenRequest request;
  request.write = true;
  request.disposition = platform::Disposition::CreateAlways;
  int error = 0;
  platform::FileHandle out = platform::OpenFile(newPath.c_str(), request, &error);
  if (out == platform::kInvalidFile) return Saved::kCannotCreate;
  bool written = true;
  // After the first failure, written stays false and the && skips every later write.
  auto write = [&](const std::string& bytes) {
    int64_t count = 0;
    written = written && platform::WriteAll(out, bytes.data(), static_cast<int64_t>(bytes.size()),
                                            &count, nullptr) &&
              count == static_cast<int64_t>(bytes.size());
  };
  write(HeaderAndTable(kept_));
  std::string piece;
  for (const Kept& file : kept_) {
    if (!file.unchanged) {
      write(file.section);
    } else if (ReadPiece(file.entry.offset, file.entry.length, &piece)) {
      write(piece);
    } else {
      written = false;  // the old index went wrong under us: nothing half
    }
  }
  // Taken from the new file before it is closed, so that the walk can pass over the index that
  // replaces the old one.
  identity_ = platform::IdentityOf(out);
  written = platform::CloseFile(out, nullptr) && written;
  // Closed first: Windows renames nothing over a file that is open.
  CloseOld();
  if (!written || !RenameOverWhenFree(newPath, path_)) {
    platform::RemoveFile(newPath.c_str(), nullptr);
    // No new index took the place of the old one, so there is no identity to report.
    identity_ = platform::FileIdentity();
    return Saved::kCannotWrite;
  }
  // Kept records are forgotten only after a successful write or an unchanged index. A failed save
  // keeps them.
  kept_.clear();
  keptAt_.clear();
  return Saved::kWritten;
}
