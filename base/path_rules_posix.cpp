// The path rules of path_rules.h on POSIX systems: '/' is the one
// separator, a path beginning with '/' is absolute.
#include "base/path_rules.h"

#include "base/folder_listing.h"

// The one separator on POSIX; a '\' is an ordinary character of a name, so "libs\Lib" is a single
// component.
bool IsPathSeparator(char c) { return c == '/'; }

size_t LastComponentStart(const std::string& path) {
  // A path without '/' starts its last component at 0. "libs/Lib" has its '/' at 4, so the
  // component begins at 5.
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string FolderPattern(const std::string& folderPath) {
  if (!folderPath.empty() && folderPath.back() == '/') return folderPath + "*";
  return folderPath + "/*";
}

std::string CollectionDisplayName(const std::string& foundPath) {
  size_t slash = foundPath.find('/');
  // The size test keeps two-character paths such as "a/". A leading '/' marks an absolute path,
  // which is shown whole.
  if (foundPath.size() > 2 && slash != std::string::npos && foundPath[0] != '/') {
    return foundPath.substr(slash + 1);
  }
  return foundPath;
}

std::string AbsolutePath(const std::string& foundPath) {
  if (!foundPath.empty() && foundPath[0] == '/') return foundPath;
  return CurrentFolder() + "/" + foundPath;
}

std::string CollectionFolderName(const std::string& folder) {
  size_t length = folder.size();
  // Only one '/' after a non-'/' goes: "x/" gives "x", while "/" (length 1) and "Levels//" stay.
  bool dropSlash = length >= 2 && folder[length - 1] == '/' && folder[length - 2] != '/';
  return dropSlash ? folder.substr(0, length - 1) : folder;
}
