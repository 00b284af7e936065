// Folder listing on POSIX systems (see folder_listing.h): opendir/readdir
// with the byte rules of wildcard.h, stat for the kind and identity of
// every entry, getcwd for the current folder.
#include "base/folder_listing.h"

#include "base/wildcard.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

bool HasWildcard(const std::string& text) {
  return text.find_first_of("*?") != std::string::npos;
}

// Kind, identity and size of the entry at entry->path, symlinks followed. An entry
// that cannot be looked at (a dangling link, a vanished file) is a system
// entry: there is nothing to read.
void Describe(FolderEntry* entry) {
  struct stat st;
  if (stat(entry->path.c_str(), &st) != 0) {
    entry->system = true;
    return;
  }
  entry->folder = S_ISDIR(st.st_mode);
  entry->system = !S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode);
  entry->identity.device = static_cast<uint64_t>(st.st_dev);
  entry->identity.inode = static_cast<uint64_t>(st.st_ino);
  entry->identity.valid = true;
  if (S_ISREG(st.st_mode)) entry->size = static_cast<uint64_t>(st.st_size);
}

// The one entry a path without wildcards names. mustBeFolder: the path was
// given with a trailing '/'.
bool ListNamed(const std::string& path, const std::string& name, bool mustBeFolder,
               FolderListing* listing) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  FolderEntry entry;
  entry.name = name;
  entry.path = path;
  Describe(&entry);
  if (mustBeFolder && !entry.folder) return false;
  listing->named = true;
  listing->entries.push_back(entry);
  return true;
}

bool ListPattern(const std::string& prefix, const std::string& pattern,
                 FolderListing* listing) {
  DIR* dir = opendir(prefix.empty() ? "." : prefix.c_str());
  if (dir == nullptr) return false;
  while (dirent* found = readdir(dir)) {
    if (!MatchesWildcards(found->d_name, pattern.c_str())) continue;
    FolderEntry entry;
    entry.name = found->d_name;
    entry.path = prefix + entry.name;
    entry.hidden = entry.name[0] == '.';
    Describe(&entry);
    listing->entries.push_back(entry);
  }
  closedir(dir);
  // The system gives entries in no useful order; byte order makes a run
  // report alike on every machine.
  std::sort(listing->entries.begin(), listing->entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return !listing->entries.empty();
}

}  // namespace

bool ListFolderEntries(const char* path, FolderListing* listing) {
  listing->named = false;
  listing->entries.clear();
  std::string text = path != nullptr ? path : "";
  if (text.empty()) return false;

  // "levels/" names the folder levels; the root keeps its one '/'.
  bool trailingSlash = text.back() == '/';
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  if (text == "/") return ListNamed(text, text, true, listing);

  size_t slash = text.rfind('/');
  std::string prefix = slash == std::string::npos ? "" : text.substr(0, slash + 1);
  std::string last = slash == std::string::npos ? text : text.substr(slash + 1);
  // After a trailing '/' the last component is empty: what stood before it
  // is a folder name, wildcards and all.
  if (trailingSlash || !HasWildcard(last)) return ListNamed(text, last, trailingSlash, listing);
  return ListPattern(prefix, last, listing);
}

std::string CurrentFolder() {
  std::string buffer(256, '\0');
  for (;;) {
    if (getcwd(&buffer[0], buffer.size()) != nullptr) return std::string(buffer.c_str());
    if (errno != ERANGE) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}
