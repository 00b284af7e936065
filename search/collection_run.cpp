// The collection walk and the road of each file and level (see
// collection_run.h).
#include "search/collection_run.h"

#include <algorithm>
#include <cstdint>
#include <thread>
#include <utility>

#include "base/path_rules.h"
#include "search/index_section.h"
#include "search/path_walk.h"

namespace {

const uint8_t* SectionData(const PreparedFile& file) {
  return reinterpret_cast<const uint8_t*>(file.indexSection.data());
}

// How many files each thread may have read ahead of the one the run is at.
// Files differ in size by a thousand times: while one thread is busy with a
// large one, the others must still find files to read. With 4 a thread the
// second thread stood idle on the xsb corpus; 16 costs a few hundred KiB.
const size_t kFilesAheadPerThread = 16;

// And how many bytes of files, for each thread that has a core to run on:
// a file read and examined takes several times its size in memory, so the
// read-ahead is bounded by its bytes too; threads beyond the cores add no
// speed, so they add nothing to the budget (see bench/RESULTS.md).
const uint64_t kBytesAheadPerCore = 8u << 20;

// A file the library index holds is taken from it in a moment: a few read
// ahead keep the run busy, and more would only hold their sections. Each
// weighs this share of the budget.
const uint64_t kIndexedFilesAhead = 4;

uint64_t BytesAhead(int threads) {
  const unsigned cores = std::thread::hardware_concurrency();
  const uint64_t busy = std::min<uint64_t>(static_cast<uint64_t>(threads < 1 ? 1 : threads),
                                           cores < 1 ? 1 : cores);
  return kBytesAheadPerCore * busy;
}

// The text each dump mode copies with a level.
DumpText TextOfDump(DumpMode mode) {
  switch (mode) {
    case DumpMode::kUnique:
    case DumpMode::kAll: return DumpText::kFollowing;
    case DumpMode::kUniquePreceded: return DumpText::kPreceding;
    case DumpMode::kMatched: return DumpText::kOwn;
    case DumpMode::kNone: break;
  }
  return DumpText::kNone;
}

}  // namespace

CollectionRun::CollectionRun(const SearchSettings& settings, DumpLines* dumpFile,
                             RunReport* report, int threads)
    : settings_(settings),
      dumpFile_(dumpFile),
      report_(report),
      dumps_(settings_, dumpFile),
      index_(settings_, &counters_, &workspace_),
      bytesAhead_(BytesAhead(threads)),
      workerSpaces_(threads > 1 ? static_cast<size_t>(threads - 1) : 0),
      ahead_(threads, kFilesAheadPerThread * static_cast<size_t>(threads), bytesAhead_) {}

void CollectionRun::BeginPass(const SearchSettings& settings) {
  settings_ = settings;
  counters_ = RunCounters();
  report_->PassBegins(settings_);
}

// The whole walk is listed first and each file's preparation queued; the
// steps are then reported in order, each file as its preparation is taken.
void CollectionRun::ProcessPath(const char* path) {
  BeginPathRead();
  const std::vector<WalkStep> steps =
      WalkPath(path, [this](const platform::FileIdentity& identity) {
        return IsOutputFile(identity) || !FirstReadInPass(identity);
      });
  uint32_t files = 0;
  int64_t bytes = 0;
  for (const WalkStep& step : steps) {
    if (step.kind != WalkStep::Kind::kFile) continue;
    uint64_t weight = step.size;
    WorkQueue<PreparedFile>::Job job = PreparationJob(step, &weight);
    ahead_.Add(std::move(job), weight);
    ++files;
    bytes += static_cast<int64_t>(step.size);
  }
  report_->FilesListed(files, bytes);
  for (const WalkStep& step : steps) {
    switch (step.kind) {
      case WalkStep::Kind::kNotFound: report_->PathNotFound(step.path.c_str()); break;
      case WalkStep::Kind::kProcessing: report_->ProcessingPath(step.path.c_str()); break;
      case WalkStep::Kind::kFile: ProcessFile(step, ahead_.TakeNext()); break;
    }
  }
}

// The job holds copies only: the settings may change before it is done.
WorkQueue<PreparedFile>::Job CollectionRun::PreparationJob(const WalkStep& step,
                                                           uint64_t* weight) {
  Preparation preparation;
  preparation.geometry = settings_.Geometry();
  preparation.manlessToo = settings_.reportManMoved;
  preparation.identities = settings_.levelIdentities;
  if (dumpFile_ != nullptr) preparation.dumpText = TextOfDump(settings_.dumpMode);
  const std::string path = step.path;
  if (libraryIndex_ == nullptr || settings_.namedPass) {
    return [this, path, preparation](int thread) {
      return PrepareFile(path, preparation, WorkspaceOf(thread));
    };
  }
  // The library index: an unchanged file comes from it unless the pass
  // needs the file itself; a file that is read is kept in it anew, unless
  // the index holds it unchanged already.
  preparation.identities = true;
  const std::string fullPath = AbsolutePath(path);
  const bool held = libraryIndex_->Holds(fullPath, step.identity);
  const bool stored = held && !NeedsLevelFiles();
  if (stored) *weight = bytesAhead_ / kIndexedFilesAhead;
  LibraryIndex* index = libraryIndex_;
  return [this, path, fullPath, preparation, held, stored, index](int thread) {
    PreparedFile file;
    uint32_t slots = 0;
    if (stored && index->Take(fullPath, &file.indexSection) &&
        SectionReader(SectionData(file), file.indexSection.size()).Begin(&file, &slots)) {
      file.indexUnchanged = true;
      file.fromIndex = true;
      return file;
    }
    file = PrepareFile(path, preparation, WorkspaceOf(thread));
    file.indexUnchanged = held && !stored;
    if (file.opened && !file.indexUnchanged) file.indexSection = EncodePreparedFile(file);
    return file;
  };
}

// What the collection pass does with its files' text or grids: compare
// them (-c, -C), draw them (pictures, --html), or dump them (a dump of the
// named pass may copy a library level's text).
bool CollectionRun::NeedsLevelFiles() const {
  return settings_.checkCollection || settings_.groupReport || dumpFile_ != nullptr ||
         settings_.cleanedPrint != Picture::kNone || settings_.normalizedPrint != Picture::kNone ||
         settings_.keepComparedGrids;
}

// The library index's record of a file of the collection pass that was
// opened.
void CollectionRun::KeepInIndex(const WalkStep& step, const std::string& fullPath,
                                PreparedFile* prepared) {
  if (libraryIndex_ == nullptr || settings_.namedPass) return;
  if (prepared->indexUnchanged) {
    libraryIndex_->KeepUnchanged(fullPath);
  } else {
    libraryIndex_->KeepNew(fullPath, step.identity, std::move(prepared->indexSection));
  }
}

GeometryWorkspace* CollectionRun::WorkspaceOf(int thread) {
  return thread == 0 ? &workspace_ : &workerSpaces_[static_cast<size_t>(thread - 1)];
}

void CollectionRun::ProcessLibrary(const char* folder, const LibraryNames& names) {
  library_ = &names;
  ProcessPath(folder);
  library_ = nullptr;
}

// The display name of a file of the collection pass.
std::string CollectionRun::CollectionName(const std::string& foundPath) const {
  return library_ != nullptr ? library_->DisplayName(foundPath)
                             : CollectionDisplayName(foundPath);
}

// The dump file is never read as a level file: the run would copy its own
// growing output for ever. Nor is any other file the run writes.
bool CollectionRun::IsOutputFile(const platform::FileIdentity& identity) const {
  if (dumpFile_ != nullptr && dumpFile_->OutputIdentity() == identity) return true;
  for (const platform::FileIdentity& output : otherOutputs_) {
    if (output == identity) return true;
  }
  return false;
}

// A file is read once wherever its levels would meet themselves, whatever
// path reaches it: once in the collection pass (a library given twice, or a
// folder and its subfolder), once in a named argument, and with --cross once
// in the whole named pass. Read again, each of its levels would be its own
// duplicate. Without --cross each named argument stands alone: a file named
// again, say after other positional options, is read again, and so is a
// collection file named on the command line. True the first time.
bool CollectionRun::FirstReadInPass(const platform::FileIdentity& identity) {
  if (!identity.valid) return true;  // nothing to know it by
  return filesRead_.insert({identity.device, identity.inode}).second;
}

// Where the files read so far stop counting: at the named pass, and at
// every named argument unless --cross makes them meet.
void CollectionRun::BeginPathRead() {
  const bool newPass = filesReadNamed_ != settings_.namedPass;
  if (newPass || (settings_.namedPass && !settings_.crossNamedFiles)) filesRead_.clear();
  filesReadNamed_ = settings_.namedPass;
}

void CollectionRun::ProcessFile(const WalkStep& step, PreparedFile prepared) {
  const std::string& foundPath = step.path;
  const std::string fullPath = AbsolutePath(foundPath);
  OpenFile file;
  file.names.foundPath.Assign(foundPath.c_str());
  file.names.fullPath.Assign(fullPath.c_str());
  if (!settings_.namedPass) file.names.displayPath.Assign(CollectionName(foundPath).c_str());
  file.names.namedPass = settings_.namedPass;

  report_->FileStarted(file.names);
  FileReading reading;
  reading.listedBytes = static_cast<int64_t>(step.size);
  if (!prepared.opened) {
    reading.outcome = FileOutcome::kCannotOpen;
    report_->FileRead(file.names, reading);
    return;
  }
  KeepInIndex(step, fullPath, &prepared);
  // A file from the index has its levels in its section, taken one by one.
  SectionReader section(SectionData(prepared), prepared.indexSection.size());
  uint32_t slots = static_cast<uint32_t>(prepared.levels.size());
  if (prepared.fromIndex) section.Begin(&prepared, &slots);  // checked by its job
  file.collection = prepared.collection.get();
  file.texts = prepared.texts.get();
  // -l copies a matched level's text long after its file is done.
  if (settings_.dumpMode == DumpMode::kMatched) file.names.texts = prepared.texts;
  reading.binaryLine = prepared.binaryLine;
  reading.binaryMask = prepared.binaryMask;
  reading.format = prepared.format;
  reading.readError = prepared.readError.c_str();
  if (prepared.skipped) {
    reading.outcome = FileOutcome::kSkipped;
    report_->FileRead(file.names, reading);
    return;
  }
  reading.levelCount = slots;
  report_->FileRead(file.names, reading);

  index_.BeginFile();
  PreparedLevel stored;
  for (uint32_t i = 0; i < slots; ++i) {
    PreparedLevel* level = &stored;
    if (!prepared.fromIndex) {
      level = &prepared.levels[i];
    } else if (!section.Next(&stored)) {
      libraryIndex_->NoteDamage();  // checked whole, yet no section: never used again
      break;
    }
    ProcessLevel(file, static_cast<int>(i), level);
  }
  // The file's entries go (or, with --cross, stay under its names) before
  // its levels go.
  index_.EndFile(file.names);
}

void CollectionRun::ProcessLevel(const OpenFile& file, int i, PreparedLevel* prepared) {
  if (!prepared->present) return;
  const c_SokobanLevel* grid =
      file.collection != nullptr ? file.collection->LevelAt(static_cast<uint32_t>(i)) : nullptr;
  const LevelPlace place{&file.names, &prepared->level, i, grid};
  if (file.collection != nullptr) {
    dumps_.DumpAllLevel(file.names, file.texts, file.collection->LevelAt(static_cast<uint32_t>(i)),
                        i);
  }
  if (!Admit(place)) return;

  counters_.totalLevels += 1;
  Examination& exam = prepared->exam;
  report_->LevelExamined(place, exam);
  LevelOutcome outcome;
  outcome.invalidity = Validate(place, exam);
  outcome.exam = &exam;
  const bool invalid = outcome.invalidity != Invalidity::kNone;
  LevelMatchState state;
  MatchAndReport(file, place, &exam, prepared->storedPacked, invalid, false, &state, &outcome);

  if (prepared->manlessExamined) {
    // -m: the level once more with its man ignored, so that it meets the
    // levels it equals but for where cleaning left the man. With the man
    // ignored nothing is drawn.
    MatchAndReport(file, place, &prepared->manless, prepared->storedManlessPacked, invalid, true,
                   &state, &outcome);
    outcome.manlessExam = &prepared->manless;
  }
  report_->LevelDone(place, outcome);
}

// A level too large to hold, or without a man, is named and kept out of
// the run and out of the counts of levels.
bool CollectionRun::Admit(const LevelPlace& place) {
  if (!place.level->tooLarge && place.level->hasMan) return true;
  LevelOutcome outcome;
  if (place.level->tooLarge) {
    report_->LevelTooLarge(place);
    outcome.invalidity = Invalidity::kTooLarge;
  } else {
    report_->LevelWithoutMan(place);
    counters_.noManLevels += 1;
    outcome.invalidity = Invalidity::kNoMan;
  }
  report_->LevelDone(place, outcome);
  return false;
}

// A level whose boxes and targets differ or that is not closed stays in the
// run, but out of the dumps. The narrowed comparisons count no boxes or
// targets (-E, -T), or have taken the boxes away (-b).
Invalidity CollectionRun::Validate(const LevelPlace& place, const Examination& exam) {
  const bool counted = settings_.CountsBoxesAndTargets();
  const bool boxesKept = settings_.stripMode != StripMode::kBoxes;
  Invalidity invalidity = Invalidity::kNone;
  if (counted && boxesKept && exam.boxCount != exam.targetCount) {
    invalidity = Invalidity::kBoxesTargets;
    counters_.boxTargetLevels += 1;
  } else if (counted && exam.notClosed) {
    invalidity = Invalidity::kNotClosed;
    counters_.notClosedLevels += 1;
  }
  if (invalidity != Invalidity::kNone) report_->InvalidLevel(place, invalidity, exam);
  return invalidity;
}

void CollectionRun::MatchAndReport(const OpenFile& file, const LevelPlace& place,
                                   Examination* exam, const uint8_t* storedPacked, bool invalid,
                                   bool manless, LevelMatchState* state, LevelOutcome* outcome) {
  const int32_t firstLine = place.level->firstLine;
  const int32_t lastLine = place.level->lastLine;
  std::unique_ptr<LevelKey> entry;
  if (storedPacked != nullptr) {
    const CanonicalForm& form = exam->form;
    const KeyForm stored{storedPacked, form.packedSize, form.normWidth, form.normHeight,
                         form.normManPos};
    entry = MakeLevelKey(firstLine, lastLine, place.position + 1, stored, exam->freeBoxCount);
  } else {
    entry = MakeLevelKey(firstLine, lastLine, place.position + 1, exam);
  }
  if (!settings_.namedPass && !settings_.checkCollection) {
    index_.EnterOnly(std::move(entry), manless, file.names, state);
    if (!manless) outcome->entry = state->first;  // null when it could not be kept
    return;
  }
  // Judging walks the level's grid and the dumps copy its file's text: a
  // file that is compared was read.
  const c_SokobanLevel& level = *file.collection->LevelAt(static_cast<uint32_t>(place.position));
  outcome->compared = true;
  const LevelUnderTest underTest{&level, exam, manless};
  const Verdict verdict = index_.Check(entry.get(), underTest, state);
  // The dumps judge the level by the counts of this very examination.
  const DumpedLevel dumped{&level, place.position, exam->boxCount, exam->freeBoxCount, invalid};
  for (const MatchLine& line : verdict.lines) {
    report_->DuplicateLine(place, *entry, line);
    if (!line.match.candidate->DisplayPath().IsEmpty()) {
      dumps_.DumpNonUnique(dumped, *line.match.candidate);
    }
    outcome->matches.push_back(line.match);
  }
  for (const SimilarLine& line : verdict.similar) {
    report_->SimilarLevel(place, *entry, line);
    if (!line.match.candidate->DisplayPath().IsEmpty()) {
      dumps_.DumpNonUnique(dumped, *line.match.candidate);
    }
    outcome->similar.push_back(line.match);
  }
  if (verdict.unique) {
    outcome->unique = true;
    if (settings_.reportUnique) report_->UniqueLine(place, *entry);
    dumps_.DumpUnique(file.names, file.texts, dumped, *entry);
  }
  if (verdict.linkedTo != nullptr) outcome->linkedTo = verdict.linkedTo;
  index_.Enter(std::move(entry), verdict, manless, file.names, state);
  if (!manless) outcome->entry = state->first;  // null when it could not be kept
}
