// The path rules of path_rules.h on Windows: '\' is the separator the walk
// adds, a path with ':' as its second character or beginning with a
// separator is not made absolute, and a folder is listed with "\*.*".
#include "base/path_rules.h"

#include "base/folder_listing.h"

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

size_t LastComponentStart(const std::string& path) {
  size_t start = path.size();
  while (start > 0 && !IsPathSeparator(path[start - 1])) --start;
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return start == 0 && drive ? 2 : start;
}

std::string FolderPattern(const std::string& folderPath) {
  if (!folderPath.empty() && (IsPathSeparator(folderPath.back()) || folderPath.back() == ':')) {
    return folderPath + "*.*";
  }
  return folderPath + "\\*.*";
}

std::string CollectionDisplayName(const std::string& foundPath) {
  size_t backslash = foundPath.find('\\');
  bool unc = foundPath.compare(0, 2, "\\\\") == 0;
  bool drive = foundPath.size() > 1 && foundPath[1] == ':';
  if (foundPath.size() > 2 && backslash != std::string::npos && !unc && !drive) {
    return foundPath.substr(backslash + 1);
  }
  return foundPath;
}

std::string AbsolutePath(const std::string& foundPath) {
  bool drive = foundPath.size() > 1 && foundPath[1] == ':';
  if (drive || (!foundPath.empty() && IsPathSeparator(foundPath[0]))) return foundPath;
  return CurrentFolder() + "\\" + foundPath;
}

std::string CollectionFolderName(const std::string& folder) {
  size_t length = folder.size();
  bool dropBackslash = length >= 2 && folder[length - 1] == '\\' &&
                       folder[length - 2] != '\\' && folder[length - 2] != ':';
  return dropBackslash ? folder.substr(0, length - 1) : folder;
}
