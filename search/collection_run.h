// CollectionRun: the walk that both passes make. It finds the files a path
// names (a file, a folder walked depth first, or a wildcard pattern), reads
// each with the parser, validates every level, makes its comparison entry
// and hands it to the level index, which reports it. It owns the run-wide
// index that the collection pass fills and the named pass searches.
#ifndef SOKOTWIN_SEARCH_COLLECTION_RUN_H_
#define SOKOTWIN_SEARCH_COLLECTION_RUN_H_

#include <string>
#include <vector>

#include "base/folder_listing.h"
#include "base/path_rules.h"
#include "base/platform_file.h"
#include "base/ptr_array.h"
#include "geometry/level_key.h"
#include "levels/level.h"
#include "search/dump_lines.h"
#include "search/level_index.h"
#include "search/level_reports.h"
#include "search/run_counters.h"
#include "search/search_settings.h"

class CollectionRun {
 public:
  // settings is read throughout and changed by the caller between named
  // arguments (and by the index for the time of one search); dumpFile may
  // be null. All three must outlive the run.
  CollectionRun(SearchSettings* settings, RunCounters* counters, DumpLines* dumpFile);
  CollectionRun(const CollectionRun&) = delete;
  CollectionRun& operator=(const CollectionRun&) = delete;

  // Walks path (UTF-8): prints "Processing" or "No file" on standard error,
  // then a "Reading" line per file and the lines of its levels.
  void ProcessPath(const char* path);

  // The run-wide arrays (filled by the collection pass): the entries in the
  // order they were entered, the sorted index and the man-less index.
  const VPtrArray<LevelKey>& allEntries() const { return index_.Global().entries; }
  const KeyIndex& levelIndex() const { return index_.Global().sorted; }
  const KeyIndex& manlessIndex() const { return index_.Global().manless; }

 private:
  void WalkFolder(const FolderEntry& entry);
  void ProcessFile(const std::string& foundPath);
  void ProcessLevel(const DumpSourceFile& file, const IndexFile& indexFile, int i);
  void Validate(c_SokobanLevel* level, int i);
  void Hand(LevelKey* entry, const IndexLevel& level, const IndexFile& file);
  bool OnWalkPath(const platform::FileIdentity& identity) const;
  bool IsDumpFile(const platform::FileIdentity& identity) const;

  SearchSettings* settings_;
  RunCounters* counters_;
  DumpLines* dumpFile_;
  LevelReports reports_;
  LevelIndex index_;
  // The folders the walk is inside of, entered from an entry it found; a
  // symlink back to one of them is not followed again.
  std::vector<platform::FileIdentity> walkPath_;
};

#endif  // SOKOTWIN_SEARCH_COLLECTION_RUN_H_
