// What the collection walk needs of the operating system's folders: the
// entries that match a path whose last component may hold the wildcards '*'
// and '?', each with its name, kind and identity, and the current folder.
// The walk itself (recursion, which entries are read) is the caller's; this
// only lists. One implementation per platform (folder_listing_posix.cpp).
#ifndef SOKOTWIN_BASE_FOLDER_LISTING_H_
#define SOKOTWIN_BASE_FOLDER_LISTING_H_

#include <string>
#include <vector>

#include "base/platform_file.h"

struct FolderEntry {
  std::string name;  // the entry's own name, as the folder holds it
  std::string path;  // the path the entry was found under (prefix + name)
  bool folder = false;
  bool hidden = false;  // its name begins with '.' (never for a named path)
  bool system = false;  // neither a regular file nor a folder (FIFO, device,
                        // socket, dangling link): never to be read
  // Device and inode after following symlinks; not valid for a dangling link.
  platform::FileIdentity identity;
};

struct FolderListing {
  // The path named one entry (no wildcard in its last component); such an
  // entry is taken even when its name begins with '.' or is "." or "..".
  bool named = false;
  // In byte order of their names; "." and ".." are included when they
  // match a pattern, so that a folder's own "X/*" always matches something.
  std::vector<FolderEntry> entries;
};

// Lists what path matches. Only '*' (any run of bytes, none included) and
// '?' (exactly one byte) in the last component are wildcards; everything
// else, '[' included, stands for itself, case-sensitively. A path ending in
// '/' names the folder before it and matches nothing when that is not a
// folder. False (and no entries) when nothing matches or the path or its
// folder does not exist or cannot be listed.
bool ListFolderEntries(const char* path, FolderListing* listing);

// The current folder as an absolute path, whatever its length; empty when
// the system cannot give it.
std::string CurrentFolder();

#endif  // SOKOTWIN_BASE_FOLDER_LISTING_H_
