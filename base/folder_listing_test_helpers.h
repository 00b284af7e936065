// What the folder listing tests of both platforms ask of a listing: the
// names in their order, and one entry by its name.
#ifndef SOKOTWIN_BASE_FOLDER_LISTING_TEST_HELPERS_H_
#define SOKOTWIN_BASE_FOLDER_LISTING_TEST_HELPERS_H_

#include <string>
#include <vector>

#include "base/folder_listing.h"

inline std::vector<std::string> Names(const FolderListing& listing) {
  std::vector<std::string> names;
  for (const FolderEntry& entry : listing.entries) names.push_back(entry.name);
  return names;
}

// Null when no entry has that name.
inline const FolderEntry* Find(const FolderListing& listing, const std::string& name) {
  for (const FolderEntry& entry : listing.entries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

#endif  // SOKOTWIN_BASE_FOLDER_LISTING_TEST_HELPERS_H_
