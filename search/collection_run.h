// CollectionRun: the walk that both passes make, and the road of every
// level it meets. It finds the files a path names (a file, a folder walked
// depth first, or a wildcard pattern) and reads each with the parser; then
// each level is examined by the geometry, judged by the level index and
// said by the run's report, in this order and in file order, with the
// dumps at their points. It owns the level index, whose run-wide scope the
// collection pass fills and the named pass searches.
//
// With more than one thread, the files of a path are read and their levels
// examined ahead on worker threads (file_preparation.h), each with a
// workspace of its own; everything else happens on the run's thread, in
// the order of one thread, so that what is said does not depend on the
// number of threads. A prepared file is handed over whole. What is read
// ahead is bounded in files and in bytes.
#ifndef SOKOTWIN_SEARCH_COLLECTION_RUN_H_
#define SOKOTWIN_SEARCH_COLLECTION_RUN_H_

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/platform_file.h"
#include "base/work_queue.h"
#include "geometry/examine.h"
#include "geometry/workspace.h"
#include "levels/level.h"
#include "search/dump_lines.h"
#include "search/dump_selection.h"
#include "search/file_preparation.h"
#include "search/level_index.h"
#include "search/library_index.h"
#include "search/library_names.h"
#include "search/path_walk.h"
#include "search/run_counters.h"
#include "search/run_report.h"
#include "search/search_settings.h"

class CollectionRun {
 public:
  // dumpFile may be null; it and report must outlive the run. threads (from
  // 1) counts the run's own thread. Until BeginPass the run reads with the
  // settings given here.
  CollectionRun(const SearchSettings& settings, DumpLines* dumpFile, RunReport* report,
                int threads = 1);
  CollectionRun(const CollectionRun&) = delete;
  CollectionRun& operator=(const CollectionRun&) = delete;

  // A pass begins: the collection pass, or one named argument. The run
  // keeps settings as a value of its own for the pass (the report hears
  // them: RunReport::PassBegins) and counts the pass from zero.
  void BeginPass(const SearchSettings& settings);
  // What the pass has counted so far; the run is its only writer.
  const RunCounters& counters() const { return counters_; }

  // Walks path (UTF-8): each file found is read and its levels go their
  // way; everything is said through the report.
  void ProcessPath(const char* path);
  // The collection pass over one library folder (--library): the walk of
  // ProcessPath, its files shown by names (NamesOfLibraries).
  void ProcessLibrary(const char* folder, const LibraryNames& names);

  // Another file the run writes into (the JSON report): the walk passes
  // over it, as over the dump file.
  void PassOver(const platform::FileIdentity& output) { otherOutputs_.push_back(output); }
  // The collection pass takes unchanged library files from index, and
  // keeps every file it reads in it (--index). index must outlive the
  // collection pass.
  void UseIndex(LibraryIndex* index) { libraryIndex_ = index; }

  // The run-wide entries with a man (filled by the collection pass), in the
  // order they were entered.
  const KeyIndex& allEntries() const { return index_.AllEntries(); }
  // -C --similar: the similar lines of the collection's levels, by entry.
  const SimilarLinesByEntry& groupedSimilarLines() const {
    return index_.GroupedSimilarLines();
  }

 private:
  // One file's names and level slots, while it is processed.
  struct OpenFile {
    SourceFile names;
    const c_SokobanCollection* collection = nullptr;  // null: the file was not read
    const LevelTexts* texts = nullptr;  // the dump's text of each slot; null: none
  };

  // The job that prepares the file at path with the settings of now, and
  // its weight in the read-ahead (*weight: the file's size, unless the
  // file comes from the library index).
  WorkQueue<PreparedFile>::Job PreparationJob(const WalkStep& step, uint64_t* weight);
  bool NeedsLevelFiles() const;
  void KeepInIndex(const WalkStep& step, const std::string& fullPath, PreparedFile* prepared);
  GeometryWorkspace* WorkspaceOf(int thread);
  void ProcessFile(const WalkStep& step, PreparedFile prepared);
  std::string CollectionName(const std::string& foundPath) const;
  void ProcessLevel(const OpenFile& file, int i, PreparedLevel* prepared);
  // The two checks before a level is examined; true when it goes on.
  bool Admit(const LevelPlace& place);
  Invalidity Validate(const LevelPlace& place, const Examination& exam);
  // Judges one entry of the level, says what was found and enters it.
  // storedPacked: the packed bytes of exam's form, when it holds none (a
  // level from the library index).
  void MatchAndReport(const OpenFile& file, const LevelPlace& place, Examination* exam,
                      const uint8_t* storedPacked, bool invalid, bool manless,
                      LevelMatchState* state, LevelOutcome* outcome);
  bool IsOutputFile(const platform::FileIdentity& identity) const;
  bool FirstReadInPass(const platform::FileIdentity& identity);
  void BeginPathRead();

  SearchSettings settings_;  // the pass's; the dumps and the index read it
  // The pass's counters: the run counts the levels, its index the verdicts.
  RunCounters counters_;
  DumpLines* dumpFile_;
  RunReport* report_;
  GeometryWorkspace workspace_;  // the run's thread's
  DumpSelection dumps_;
  LevelIndex index_;
  // The library being walked (--library), or null.
  const LibraryNames* library_ = nullptr;
  LibraryIndex* libraryIndex_ = nullptr;  // --index, or null
  std::vector<platform::FileIdentity> otherOutputs_;
  uint64_t bytesAhead_;  // what the files read ahead may weigh together
  // The files the walk has listed (device and inode) since they last
  // stopped counting (BeginPathRead), and in which pass.
  std::set<std::pair<uint64_t, uint64_t>> filesRead_;
  bool filesReadNamed_ = false;
  // One per worker thread (the worker numbered i has the one at i - 1).
  std::vector<GeometryWorkspace> workerSpaces_;
  // Last: its workers use the workspaces, and end before they go.
  WorkQueue<PreparedFile> ahead_;
};

#endif  // SOKOTWIN_SEARCH_COLLECTION_RUN_H_
