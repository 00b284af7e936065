// The walk of one path into its list of steps (see path_walk.h).
#include "search/path_walk.h"

#include "base/folder_listing.h"
#include "base/path_rules.h"

namespace {

class PathWalk {
 public:
  PathWalk(const PassOverFile& passOver, std::vector<WalkStep>* steps)
      : passOver_(passOver), steps_(steps) {}

  void Walk(const char* path) {
    FolderListing listing;
    if (!ListFolderEntries(path, &listing)) {
      steps_->push_back(WalkStep{WalkStep::Kind::kNotFound, path, {}, 0});
      return;
    }
    steps_->push_back(WalkStep{WalkStep::Kind::kProcessing, path, {}, 0});
    for (const FolderEntry& entry : listing.entries) {
      if (entry.hidden || entry.system) continue;
      if (entry.folder) {
        // "." and ".." come with every folder pattern; a path that names
        // them ("sokotwin .") means the folder itself.
        if (!listing.named && (entry.name == "." || entry.name == "..")) continue;
        WalkFolder(entry);
      } else if (!passOver_(entry.identity)) {
        steps_->push_back(WalkStep{WalkStep::Kind::kFile, entry.path, entry.identity, entry.size});
      }
    }
  }

 private:
  void WalkFolder(const FolderEntry& entry) {
    if (IsInside(entry.identity)) return;  // a symlink back up: a loop
    inside_.push_back(entry.identity);
    Walk(FolderPattern(entry.path).c_str());
    inside_.pop_back();
  }

  bool IsInside(const platform::FileIdentity& identity) const {
    for (const platform::FileIdentity& folder : inside_) {
      if (folder == identity) return true;
    }
    return false;
  }

  const PassOverFile& passOver_;
  std::vector<WalkStep>* steps_;
  // The folders the walk is inside of, entered from an entry it found; a
  // symlink back to one of them is not followed again.
  std::vector<platform::FileIdentity> inside_;
};

}  // namespace

std::vector<WalkStep> WalkPath(const char* path, const PassOverFile& passOver) {
  std::vector<WalkStep> steps;
  PathWalk(passOver, &steps).Walk(path);
  return steps;
}
