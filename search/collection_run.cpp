// The collection walk and the per-file and per-level flow (see
// collection_run.h).
#include "search/collection_run.h"

#include <cstdint>
#include <cstdio>

#include "levels/collection_reader.h"

namespace {

constexpr uint32_t kIgnoreManMark = 0x80000000u;

// Messages on standard error follow what was printed on standard output,
// so that a combined log keeps its order.
void PrintError(const char* format, const char* path) {
  fflush(stdout);
  fprintf(stderr, format, path);
}

}  // namespace

CollectionRun::CollectionRun(SearchSettings* settings, RunCounters* counters,
                             DumpLines* dumpFile)
    : settings_(settings),
      counters_(counters),
      dumpFile_(dumpFile),
      reports_(*settings, dumpFile),
      index_(settings, counters, &reports_) {}

void CollectionRun::ProcessPath(const char* path) {
  FolderListing listing;
  if (!ListFolderEntries(path, &listing)) {
    PrintError("No file (or directory) <%s>!\n", path);
    return;
  }
  PrintError("Processing %s\n", path);
  for (const FolderEntry& entry : listing.entries) {
    if (entry.hidden || entry.system) continue;
    if (entry.folder) {
      // "." and ".." come with every folder pattern; a path that names
      // them ("sokotwin .") means the folder itself.
      if (!listing.named && (entry.name == "." || entry.name == "..")) continue;
      WalkFolder(entry);
    } else if (!IsDumpFile(entry.identity)) {
      ProcessFile(entry.path);
    }
  }
}

void CollectionRun::WalkFolder(const FolderEntry& entry) {
  if (OnWalkPath(entry.identity)) return;  // a symlink back up: a loop
  walkPath_.push_back(entry.identity);
  ProcessPath(FolderPattern(entry.path).c_str());
  walkPath_.pop_back();
}

bool CollectionRun::OnWalkPath(const platform::FileIdentity& identity) const {
  for (const platform::FileIdentity& folder : walkPath_) {
    if (folder == identity) return true;
  }
  return false;
}

// The dump file is never read as a level file: the run would copy its own
// growing output for ever.
bool CollectionRun::IsDumpFile(const platform::FileIdentity& identity) const {
  return dumpFile_ != nullptr && dumpFile_->OutputIdentity() == identity;
}

void CollectionRun::ProcessFile(const std::string& foundPath) {
  printf("Reading %s", foundPath.c_str());
  c_SokobanCollection collection;
  if (!ReadCollection(&collection, foundPath.c_str())) {
    printf(" - can't open!\n");
    return;
  }
  if (collection.skipped) {
    printf(" - skipped!\n");
    return;
  }
  DumpSourceFile file;
  file.collection = &collection;
  file.foundPath.Assign(foundPath.c_str());
  std::string fullPath = AbsolutePath(foundPath);
  file.fullPath.Assign(fullPath.c_str());
  reports_.BeginCollectionDump(file);
  printf(" (%u levels)\n", collection.levels.Count());

  IndexArrays fileArrays;  // destroyed with its entries before the collection
  IndexFile indexFile;
  indexFile.dump = &file;
  indexFile.arrays = &fileArrays;
  if (!settings_->namedPass) {
    indexFile.displayPath.Assign(CollectionDisplayName(foundPath).c_str());
    indexFile.fullPath = file.fullPath;
  }
  for (uint32_t i = 0; i < collection.levels.Count(); ++i) {
    ProcessLevel(file, indexFile, static_cast<int>(i));
  }
}

void CollectionRun::ProcessLevel(const DumpSourceFile& file, const IndexFile& indexFile,
                                 int i) {
  c_SokobanLevel* level = file.collection->LevelAt(static_cast<uint32_t>(i));
  if (level == nullptr) return;
  reports_.DumpAllLevel(file, level, i);
  if (level->tooLarge) {
    // Its grid could not be made: it is named, kept out of the run and out
    // of the counts, and the run goes on with the next level.
    printf("!!! Level %d too large (%d rows, %d columns) lines %d - %d\n", i + 1,
           level->height - 2, level->width - 2, level->firstLine, level->lastLine);
    level->invalid = true;
    return;
  }
  if (level->manPos <= 0) {
    printf("!!! Invalid level %d (no person) lines %d - %d\n", i + 1, level->firstLine,
           level->lastLine);
    counters_->noManLevels += 1;
    level->invalid = true;
    return;
  }
  counters_->totalLevels += 1;
  LevelKey* entry = MakeLevelKey(level, settings_->Geometry());
  Validate(level, i);
  bool repeat = settings_->reportManMoved && entry->manMoved;
  entry->levelNumber = i + 1;

  bool dupPrinted = false;
  IndexLevel handed;
  handed.level = level;
  handed.position = i;
  handed.first = entry;
  handed.dupPrinted = &dupPrinted;
  Hand(entry, handed, indexFile);
  if (!repeat) return;

  // -m: the level once more with its man ignored, so that it meets the
  // levels it equals but for where cleaning left the man.
  level->manPos = static_cast<int32_t>(static_cast<uint32_t>(level->manPos) | kIgnoreManMark);
  LevelKey* manless = MakeLevelKey(level, settings_->Geometry());
  manless->levelNumber = i + 1;
  handed.manless = true;
  Hand(manless, handed, indexFile);
}

// Reports a level whose boxes and targets differ or that is not closed; it
// stays in the run, but out of the dumps. The narrowed comparisons count no
// boxes or targets (-E, -T), or have taken the boxes away (-b).
void CollectionRun::Validate(c_SokobanLevel* level, int i) {
  bool counted = settings_->compareMode != 'E' && settings_->compareMode != 'T';
  bool boxesKept = settings_->stripMode != 1;
  if (counted && boxesKept && level->boxCount != level->targetCount) {
    printf("!!! Invalid level %d (balls %d != targets %d) lines %d - %d\n", i + 1,
           level->boxCount, level->targetCount, level->firstLine, level->lastLine);
    counters_->boxTargetLevels += 1;
    level->invalid = true;
  } else if (counted && level->notClosed) {
    printf("!!! Invalid level %d (not closed) lines %d - %d\n", i + 1, level->firstLine,
           level->lastLine);
    counters_->notClosedLevels += 1;
    level->invalid = true;
  }
}

void CollectionRun::Hand(LevelKey* entry, const IndexLevel& level, const IndexFile& file) {
  if (!settings_->namedPass && !settings_->checkCollection) {
    index_.EnterOnly(entry, level, file);
  } else {
    index_.CheckAndEnter(entry, level, file);
  }
}
