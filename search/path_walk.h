// WalkPath: what walking one path meets, in the order the run meets it: the
// path or folder pattern that is not found, each folder pattern as its
// listing begins, and each file to read. A path is a file, a folder walked
// depth first (its entries in the listing's order), or a wildcard pattern.
// Hidden and system entries are passed over, and so are the files the run
// writes (the caller names them) and a folder met again through a link
// while the walk is inside it.
//
// The whole list is made before any file is read, so that the files can be
// read ahead while the run reports the steps one by one.
#ifndef SOKOTWIN_SEARCH_PATH_WALK_H_
#define SOKOTWIN_SEARCH_PATH_WALK_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/platform_file.h"

struct WalkStep {
  enum class Kind {
    kNotFound,    // path matched nothing
    kProcessing,  // path is listed: its entries follow
    kFile,        // path is a file to read
  };
  Kind kind;
  std::string path;
  // Of a file: its identity (to know it under another path) and its size
  // in bytes as listed (0 when unknown).
  platform::FileIdentity identity;
  uint64_t size = 0;
};

// True for a file the walk must not read.
using PassOverFile = std::function<bool(const platform::FileIdentity& identity)>;

std::vector<WalkStep> WalkPath(const char* path, const PassOverFile& passOver);

#endif  // SOKOTWIN_SEARCH_PATH_WALK_H_
