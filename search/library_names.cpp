// Display names of the files of a library folder (see library_names.h).
#include "search/library_names.h"

#include <vector>

#include "base/folder_listing.h"

namespace {

// The last component of path after "." and ".." are taken away, the path
// made absolute with the current folder first; "" for the root.
std::string ResolvedOwnName(const std::string& path) {
  const bool relative = path.empty() || path[0] != '/';
  const std::string absolute = relative ? CurrentFolder() + "/" + path : path;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= absolute.size()) {
    size_t end = absolute.find('/', start);
    if (end == std::string::npos) end = absolute.size();
    const std::string part = absolute.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  return parts.empty() ? std::string() : parts.back();
}

}  // namespace

LibraryNames::LibraryNames(const std::string& folder) : path_(folder) {
  // The walk lists "lib/" as the folder "lib".
  while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
  const size_t slash = path_.rfind('/');
  parent_ = slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
  ownName_ = path_.substr(parent_.size());
  if (ownName_ == "." || ownName_ == "..") ownName_ = ResolvedOwnName(path_);
}

std::string LibraryNames::DisplayName(const std::string& foundPath) const {
  const bool inside = foundPath.compare(0, path_.size(), path_) == 0 &&
                      (foundPath.size() == path_.size() || foundPath[path_.size()] == '/');
  if (!inside || path_ == "/") return foundPath.substr(parent_.size());  // a pattern, the root
  const std::string rest = foundPath.substr(path_.size());  // "" or "/..."
  if (ownName_.empty()) return rest.empty() ? foundPath : rest.substr(1);
  return ownName_ + rest;
}
