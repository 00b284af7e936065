// LibraryIndex: the index of the collection pass kept in a file between
// runs (--index=FILE), so that a library file that has not changed since
// the last run is neither read nor examined again. For each library file
// it holds what the collection pass found in it (index_section.h), found
// by the file's absolute path and trusted only while the file has the
// same identity, size and modification time as when it was read. An index
// holds one set of settings (those that shape what is examined: compare
// and strip modes, -T n, -m, the program's version and the platform's path
// rules); a run under other settings finds nothing in it and writes it
// anew. One set rather than a section per set: a level site checks every
// submission the same way, and an index that grew with every setting ever
// tried would be read whole each time.
//
// The file, in the byte order of byte_codec.h (little-endian):
//   header   8 bytes "SOKOTWIX", u32 format version (1), u32 0x01020304
//            (so a byte-swapped writer is found out), text settings,
//            u32 file count, u32 table length, u32 table checksum,
//            u32 header checksum (of every header byte before it)
//   table    per file: text absolute path, u64 device, u64 inode,
//            i64 size, i64 modified (platform_file.h), u64 section offset
//            (from the start of the file), u32 section length,
//            u32 section checksum
//   sections one per file, where the table says
// Every checksum is a CRC-32 (base/crc32.h). Header and table are read in
// one piece each, a section in one piece when its file comes up.
//
// Never a broken index: a new index is written beside the old one, under
// the old one's name with ".new-" and the process id added, and renamed
// over it, so that a run stopped at any moment, or two runs at once, leave
// a whole index (on Windows, where nothing is renamed over a file that is
// open, a run waits up to ten seconds for another run to let go of the old
// index). A file that is not a whole index of this format (damaged,
// truncated, or another file) is never trusted: it is rebuilt.
#ifndef SOKOTWIN_SEARCH_LIBRARY_INDEX_H_
#define SOKOTWIN_SEARCH_LIBRARY_INDEX_H_

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/platform_file.h"
#include "search/file_preparation.h"

class LibraryIndex {
 public:
  // settings names every setting that shapes what the index holds.
  LibraryIndex(const char* path, std::string settings);
  ~LibraryIndex();
  LibraryIndex(const LibraryIndex&) = delete;
  LibraryIndex& operator=(const LibraryIndex&) = delete;

  // Opens FILE and reads its header and table. A missing FILE, or one
  // made under other settings, holds nothing; a damaged one neither, and
  // Damaged() says so.
  void Load();
  // FILE was found damaged (at Load, or a section by Take).
  bool Damaged() const;
  // The index file's identity (not valid when there is none), so that the
  // walk passes over it.
  const platform::FileIdentity& Identity() const { return identity_; }

  // The index holds the file at fullPath with this identity, size and
  // modification.
  bool Holds(const std::string& fullPath, const platform::FileIdentity& identity) const;
  // The section the index holds for fullPath (Holds), read and checked;
  // false when it turns out damaged. Safe to call from several threads at
  // once.
  bool Take(const std::string& fullPath, std::string* section);
  // A section that was taken turned out to be no section.
  void NoteDamage();

  // The run's record of each library file it read, in walk order, on the
  // run's thread: unchanged (the index holds it), or new with its section.
  void KeepUnchanged(const std::string& fullPath);
  void KeepNew(const std::string& fullPath, const platform::FileIdentity& identity,
               std::string section);

  enum class Saved { kUnchanged, kWritten, kCannotCreate, kCannotWrite };
  // Writes the index anew when anything changed: a file new, changed or
  // gone, other settings, or damage. Forgets what was kept.
  Saved Save();

 private:
  struct Entry {
    platform::FileIdentity identity;
    uint64_t offset = 0;
    uint32_t length = 0;
    uint32_t checksum = 0;
  };
  struct Kept {
    std::string fullPath;
    Entry entry;          // for a new file: identity, length and checksum
    bool unchanged = false;
    std::string section;  // a new file's
  };

  bool ReadHeaderAndTable();
  bool ReadPiece(uint64_t offset, uint32_t length, std::string* bytes);
  std::string HeaderAndTable(const std::vector<Kept>& kept) const;
  bool WriteNew(const std::string& newPath, platform::FileIdentity* written);
  void CloseOld();

  std::string path_;
  std::string settings_;
  platform::FileHandle file_ = platform::kInvalidFile;
  platform::FileIdentity identity_;
  int64_t size_ = 0;
  std::unordered_map<std::string, Entry> entries_;
  bool loaded_ = false;  // entries_ came from FILE under these settings
  mutable std::mutex mutex_;  // file_ reads (Take) and damaged_
  bool damaged_ = false;
  std::vector<Kept> kept_;
  std::unordered_map<std::string, size_t> keptAt_;
};

#endif  // SOKOTWIN_SEARCH_LIBRARY_INDEX_H_
