// What the collection walk needs of the operating system's folders: the
// entries that match a path whose last component may hold the wildcards '*'
// and '?', each with its name, kind, identity and size, and the current
// folder.
// The walk itself (recursion, which entries are read) is the caller's; this
// only lists. One implementation per platform (folder_listing_posix.cpp,
// folder_listing_win32.cpp); where they differ, POSIX comes first below.
#ifndef SOKOTWIN_BASE_FOLDER_LISTING_H_
#define SOKOTWIN_BASE_FOLDER_LISTING_H_

#include <cstdint>
#include <string>
#include <vector>

#include "base/platform_file.h"

struct FolderEntry {
  std::string name;  // the entry's own name, as the folder holds it
  std::string path;  // the path the entry was found under (prefix + name)
  bool folder = false;
  // POSIX: its name begins with '.' (never for a named path). Windows: the
  // hidden attribute (a named path too).
  bool hidden = false;
  // POSIX: neither a regular file nor a folder (FIFO, device, socket,
  // dangling link). Windows: the system attribute. Never to be read.
  bool system = false;
  // POSIX: device and inode; Windows: volume serial number and file index;
  // both after following links, not valid when that cannot be had.
  platform::FileIdentity identity;
  // The size in bytes of a file, links followed (0 when it cannot be had).
  uint64_t size = 0;
};

struct FolderListing {
  // The path named one entry (no wildcard in its last component); such an
  // entry is taken even when its name begins with '.' or is "." or "..".
  bool named = false;
  // POSIX: in byte order of their names. Windows: in ordinal order of
  // their names ignoring case. "." and ".." are included when they match a
  // pattern, so that a folder's own pattern always matches something.
  std::vector<FolderEntry> entries;
};

// Lists what path matches. Only '*' and '?' in the last component are
// wildcards (wildcard.h): on POSIX over bytes, case-sensitively; on Windows
// over characters, ignoring case, with the ".*" rule, and the prefix ends
// at the last '\', '/' or ':'. A path ending in a separator names the
// folder before it and matches nothing when that is not a folder. False
// (and no entries) when nothing matches or the path or its folder does not
// exist or cannot be listed.
bool ListFolderEntries(const char* path, FolderListing* listing);

// The current folder as an absolute path, whatever its length; empty when
// the system cannot give it.
std::string CurrentFolder();

#endif  // SOKOTWIN_BASE_FOLDER_LISTING_H_
