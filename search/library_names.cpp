// Display names of the files of a library folder (see library_names.h).
#include "search/library_names.h"

#include <vector>

#include "base/path_rules.h"

namespace {

// The components of path after "." and ".." are taken away, the path made
// absolute with the current folder first; none for the root.
std::vector<std::string> ResolvedParts(const std::string& path) {
  const std::string absolute = AbsolutePath(path);
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= absolute.size()) {
    size_t end = start;
    while (end < absolute.size() && !IsPathSeparator(absolute[end])) ++end;
    const std::string part = absolute.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  return parts;
}

// The last of them; "" for the root.
std::string ResolvedOwnName(const std::string& path) {
  const std::vector<std::string> parts = ResolvedParts(path);
  return parts.empty() ? std::string() : parts.back();
}

}  // namespace

std::vector<LibraryNames> NamesOfLibraries(const std::vector<std::string>& folders) {
  std::vector<LibraryNames> names;
  for (const std::string& folder : folders) names.emplace_back(folder);
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = 0; j < names.size(); ++j) {
      if (i != j && names[i].ownName_ == names[j].ownName_ &&
          ResolvedParts(names[i].path_) != ResolvedParts(names[j].path_)) {
        names[i].byPathAsGiven_ = true;
      }
    }
  }
  return names;
}

LibraryNames::LibraryNames(const std::string& folder) : path_(folder) {
  // The walk lists "lib/" as the folder "lib".
  while (path_.size() > 1 && IsPathSeparator(path_.back())) path_.pop_back();
  parent_ = path_.substr(0, LastComponentStart(path_));
  ownName_ = path_.substr(parent_.size());
  if (ownName_ == "." || ownName_ == "..") ownName_ = ResolvedOwnName(path_);
}

std::string LibraryNames::DisplayName(const std::string& foundPath) const {
  if (byPathAsGiven_) return foundPath;
  const bool inside =
      foundPath.compare(0, path_.size(), path_) == 0 &&
      (foundPath.size() == path_.size() || IsPathSeparator(foundPath[path_.size()]));
  const bool root = path_.size() == 1 && IsPathSeparator(path_[0]);
  if (!inside || root) return foundPath.substr(parent_.size());  // a pattern, the root
  const std::string rest = foundPath.substr(path_.size());  // "" or "/...", "\..."
  if (ownName_.empty()) return rest.empty() ? foundPath : rest.substr(1);
  return ownName_ + rest;
}
