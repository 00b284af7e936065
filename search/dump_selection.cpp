// The dump selection (see dump_selection.h): which levels go into the dump
// file and which lines of their file travel with them in each dump mode.
#include "search/dump_selection.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A range of source lines; last < 0 runs to the end of the file.
struct LineRange {
  int32_t first;
  int32_t last;
};

// printf into a string of whatever length the text needs: a header holds a
// full path, and paths have no useful upper bound here.
VString Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int length = vsnprintf(nullptr, 0, format, args);
  va_end(args);
  VString text;
  if (length > 0) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    vsnprintf(buffer.data(), buffer.size(), format, again);
    text.Assign(buffer.data(), length);
  }
  va_end(again);
  return text;
}

const c_SokobanLevel* LevelInSlot(const c_SokobanCollection& collection, int slot) {
  if (slot < 0) return nullptr;
  return collection.LevelAt(static_cast<uint32_t>(slot));
}

// The lines that go with the level in slot i for -u and -L: the level and
// everything after it up to the next level.
LineRange FollowingRange(const c_SokobanCollection& collection, const c_SokobanLevel* level,
                         int i) {
  int n = static_cast<int>(collection.levels.Count());
  if (n < 2) return {1, -1};
  if (i == n - 1) return {level->firstLine, -1};
  const c_SokobanLevel* next = LevelInSlot(collection, i + 1);
  return {level->firstLine, next ? next->firstLine - 1 : level->lastLine};
}

// The lines that go with the level in slot i for -U: everything after the
// previous level, then the level itself.
LineRange PrecedingRange(const c_SokobanCollection& collection, const c_SokobanLevel* level,
                         int i) {
  int n = static_cast<int>(collection.levels.Count());
  if (n < 2) return {1, -1};
  int32_t first = 1;
  if (i > 0) {
    const c_SokobanLevel* previous = LevelInSlot(collection, i - 1);
    first = previous ? previous->lastLine + 1 : level->firstLine;
  }
  return {first, i == n - 1 ? -1 : level->lastLine};
}

// A level offered to -L, with the boxes of its grid as read: it has not
// been examined yet, and it is not judged valid or invalid.
DumpedLevel AsRead(const c_SokobanLevel* level, int i) {
  DumpedLevel dumped;
  dumped.level = level;
  dumped.position = i;
  if (level->grid && level->width > 0 && level->height > 0) {
    const size_t cells = static_cast<size_t>(level->width) * static_cast<size_t>(level->height);
    const BoxCount count = CountBoxes(level->grid, cells);
    dumped.boxCount = count.boxes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count.boxes);
    dumped.freeBoxCount =
        count.freeBoxes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count.freeBoxes);
  }
  return dumped;
}

// A bound pair where a negative bound is open.
bool InCountRange(int32_t value, const Range& range) {
  return (range.low < 0 || value >= range.low) && (range.high < 0 || value <= range.high);
}

// A bound pair where 0 is open (rows and columns are never 0 or below).
bool InSizeRange(int32_t value, const Range& range) {
  return (range.low <= 0 || value >= range.low) && (range.high <= 0 || value <= range.high);
}

bool IsWordByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

std::string FoldAsciiCase(const VString& text) {
  std::string folded(text.Text(), text.Length());
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

}  // namespace

void DumpSelection::BeginCollectionDump(const SourceFile& file) {
  if (!dumpFile_) return;
  const DumpMode mode = settings_.dumpMode;
  if (mode == DumpMode::kUnique || mode == DumpMode::kUniquePreceded) {
    dumpFile_->CloseSource();  // the file's first unique level opens it
  } else if (mode == DumpMode::kAll) {
    dumpFile_->OpenSource(file.foundPath.Text());
  }
}

void DumpSelection::DumpAllLevel(const SourceFile& file, const c_SokobanCollection& collection,
                                 const c_SokobanLevel* level, int i) {
  if (settings_.dumpMode != DumpMode::kAll || !dumpFile_ || !level) return;
  // Validation has not run yet, so validity is not a criterion here.
  if (!PassesFilter(AsRead(level, i), false)) return;
  dumpFile_->WriteHeader(
      Format("%s (%d -%d)", file.fullPath.Text(), level->firstLine, level->lastLine));
  LineRange range = FollowingRange(collection, level, i);
  dumpFile_->CopyLines(range.first, range.last);
}

void DumpSelection::DumpNonUnique(const DumpedLevel& level, const LevelKey& candidate) {
  if (settings_.dumpMode != DumpMode::kMatched || !dumpFile_ || !level.level) return;
  if (candidate.FullPath().IsEmpty()) return;  // no file of its own to copy from
  if (!PassesDumpFilter(level)) return;
  dumpFile_->WriteHeader(Format("%s %d (%d -%d)", candidate.FullPath().Text(), level.position + 1,
                                candidate.firstLine, candidate.lastLine));
  dumpFile_->OpenSource(candidate.FullPath().Text());
  dumpFile_->CopyLines(candidate.firstLine, candidate.lastLine);
}

void DumpSelection::DumpUnique(const SourceFile& file, const c_SokobanCollection& collection,
                               const DumpedLevel& level, const LevelKey& entry) {
  const DumpMode mode = settings_.dumpMode;
  if ((mode != DumpMode::kUnique && mode != DumpMode::kUniquePreceded) || !dumpFile_ ||
      !level.level) {
    return;
  }
  if (!PassesDumpFilter(level)) return;
  if (!dumpFile_->HasSource()) dumpFile_->OpenSource(file.fullPath.Text());
  dumpFile_->WriteHeader(
      Format("%s (%d -%d)", file.fullPath.Text(), entry.firstLine, entry.lastLine));
  LineRange range = mode == DumpMode::kUnique
                        ? FollowingRange(collection, level.level, level.position)
                        : PrecedingRange(collection, level.level, level.position);
  dumpFile_->CopyLines(range.first, range.last);
  dumpFile_->WriteLineEnds(2);
}

bool DumpSelection::PassesDumpFilter(const DumpedLevel& level) const {
  return PassesFilter(level, true);
}

bool DumpSelection::PassesFilter(const DumpedLevel& dumped, bool testValidity) const {
  const c_SokobanLevel& level = *dumped.level;
  return InCountRange(dumped.boxCount, settings_.boxRange) &&
         InCountRange(dumped.freeBoxCount, settings_.freeRange) &&
         InSizeRange(level.width - 2, settings_.colRange) &&
         InSizeRange(level.height - 2, settings_.rowRange) &&
         (!testValidity || settings_.includeInvalid || !dumped.invalid) &&
         MatchesWord(level.author, settings_.authorFilter) &&
         MatchesWord(level.title, settings_.titleFilter);
}

// The whole text is searched, however long, and a NUL byte is an ordinary
// byte: only the first occurrence of the filter counts, and it must stand
// between word boundaries (anything but an ASCII letter or a byte of 0x80
// and above, which belongs to a UTF-8 letter).
bool MatchesWord(const VString& text, const VString& filter) {
  if (filter.IsEmpty()) return true;
  if (text.IsEmpty()) return false;
  std::string haystack = FoldAsciiCase(text);
  std::string needle = FoldAsciiCase(filter);
  size_t at = haystack.find(needle);
  if (at == std::string::npos) return false;
  size_t end = at + needle.size();
  if (at > 0 && IsWordByte(static_cast<unsigned char>(haystack[at - 1]))) return false;
  if (end < haystack.size() && IsWordByte(static_cast<unsigned char>(haystack[end]))) {
    return false;
  }
  return true;
}
