// The per-level report lines and the dump selection (see level_reports.h):
// which levels go into the dump file and which lines of their file travel
// with them in each dump mode.
#include "search/level_reports.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Dump modes as the command line sets them.
constexpr int kDumpFollowing = 1;   // -u: unique levels with the lines after them
constexpr int kDumpPreceding = 2;   // -U: unique levels with the lines before them
constexpr int kDumpMatches = -1;    // -l: the earlier level of every match
constexpr int kDumpEveryLevel = -2; // -L: every level as read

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

uint32_t SlotCount(const DumpSourceFile& file) {
  return file.collection ? file.collection->levels.Count() : 0;
}

const c_SokobanLevel* LevelInSlot(const DumpSourceFile& file, int slot) {
  if (!file.collection || slot < 0) return nullptr;
  return file.collection->LevelAt(static_cast<uint32_t>(slot));
}

// The lines that go with the level in slot i for -u and -L: the level and
// everything after it up to the next level.
LineRange FollowingRange(const DumpSourceFile& file, const c_SokobanLevel* level, int i) {
  int n = static_cast<int>(SlotCount(file));
  if (n < 2) return {1, -1};
  if (i == n - 1) return {level->firstLine, -1};
  const c_SokobanLevel* next = LevelInSlot(file, i + 1);
  return {level->firstLine, next ? next->firstLine - 1 : level->lastLine};
}

// The lines that go with the level in slot i for -U: everything after the
// previous level, then the level itself.
LineRange PrecedingRange(const DumpSourceFile& file, const c_SokobanLevel* level, int i) {
  int n = static_cast<int>(SlotCount(file));
  if (n < 2) return {1, -1};
  int32_t first = 1;
  if (i > 0) {
    const c_SokobanLevel* previous = LevelInSlot(file, i - 1);
    first = previous ? previous->lastLine + 1 : level->firstLine;
  }
  return {first, i == n - 1 ? -1 : level->lastLine};
}

// Boxes and boxes off target in the grid as read: a level that -L dumps
// has not been counted by normalization yet.
void CountGridBoxes(const c_SokobanLevel* level, int32_t* boxes, int32_t* freeBoxes) {
  *boxes = 0;
  *freeBoxes = 0;
  if (!level->grid || level->width <= 0 || level->height <= 0) return;
  int64_t cells = static_cast<int64_t>(level->width) * level->height;
  for (int64_t k = 0; k < cells; ++k) {
    uint8_t cell = level->grid[k];
    if ((cell & 0x1F) != 0 || (cell & 0x20) == 0) continue;  // a wall, or no box
    ++*boxes;
    if ((cell & 0x40) == 0) ++*freeBoxes;
  }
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

void LevelReports::BeginCollectionDump(const DumpSourceFile& file) {
  if (!dumpFile_) return;
  int mode = settings_.dumpMode;
  if (mode == kDumpFollowing || mode == kDumpPreceding) {
    dumpFile_->CloseSource();  // the file's first unique level opens it
  } else if (mode == kDumpEveryLevel) {
    dumpFile_->OpenSource(file.foundPath.Text());
  }
}

void LevelReports::DumpAllLevel(const DumpSourceFile& file, const c_SokobanLevel* level,
                                int i) {
  if (settings_.dumpMode != kDumpEveryLevel || !dumpFile_ || !level) return;
  int32_t boxes = 0;
  int32_t freeBoxes = 0;
  CountGridBoxes(level, &boxes, &freeBoxes);
  // Validation has not run yet, so validity is not a criterion here.
  if (!PassesFilter(level, boxes, freeBoxes, false)) return;
  dumpFile_->WriteHeader(
      Format("%s (%d -%d)", file.fullPath.Text(), level->firstLine, level->lastLine));
  LineRange range = FollowingRange(file, level, i);
  dumpFile_->CopyLines(range.first, range.last);
}

void LevelReports::PrintDuplicateCount(int n) { printf("dup(%d)", n); }

void LevelReports::PrintDuplicateLine(bool first, const LevelKey* entry,
                                      const char* markerText, const LevelKey* candidate) {
  if (first) {
    printf("%10d (%5d -%5d)", entry->levelNumber, entry->firstLine, entry->lastLine);
    if (settings_.showFree) printf(" (free %d)", entry->freeBoxCount);
  } else {
    printf("%25s", "");
  }
  printf(" %s %5d (%5d -%5d) ", markerText, candidate->levelNumber, candidate->firstLine,
         candidate->lastLine);
  if (candidate->displayPath.IsEmpty()) {
    printf("***\n");  // a level of the same named file
  } else {
    printf("from %s\n", candidate->displayPath.Text());
  }
}

void LevelReports::DumpNonUnique(const c_SokobanLevel* level, int i,
                                 const LevelKey* candidate) {
  if (settings_.dumpMode != kDumpMatches || !dumpFile_ || !level) return;
  if (candidate->fullPath.IsEmpty()) return;  // no file of its own to copy from
  if (!PassesDumpFilter(level)) return;
  dumpFile_->WriteHeader(Format("%s %d (%d -%d)", candidate->fullPath.Text(), i + 1,
                                candidate->firstLine, candidate->lastLine));
  dumpFile_->OpenSource(candidate->fullPath.Text());
  dumpFile_->CopyLines(candidate->firstLine, candidate->lastLine);
}

void LevelReports::PrintUniqueLine(const LevelKey* entry) {
  printf("  ***%5d (%5d -%5d)", entry->levelNumber, entry->firstLine, entry->lastLine);
  if (settings_.showFree) printf(" (free %d)", entry->freeBoxCount);
  printf(" is unique\n");
}

void LevelReports::DumpUnique(const DumpSourceFile& file, const c_SokobanLevel* level,
                              int i, const LevelKey* entry) {
  int mode = settings_.dumpMode;
  if ((mode != kDumpFollowing && mode != kDumpPreceding) || !dumpFile_ || !level) return;
  if (!PassesDumpFilter(level)) return;
  if (!dumpFile_->HasSource()) dumpFile_->OpenSource(file.fullPath.Text());
  dumpFile_->WriteHeader(
      Format("%s (%d -%d)", file.fullPath.Text(), entry->firstLine, entry->lastLine));
  LineRange range = mode == kDumpFollowing ? FollowingRange(file, level, i)
                                           : PrecedingRange(file, level, i);
  dumpFile_->CopyLines(range.first, range.last);
  dumpFile_->WriteLineEnds(2);
}

bool LevelReports::PassesDumpFilter(const c_SokobanLevel* level) const {
  return PassesFilter(level, level->boxCount, level->freeBoxCount, true);
}

bool LevelReports::PassesFilter(const c_SokobanLevel* level, int32_t boxes,
                                int32_t freeBoxes, bool testValidity) const {
  return InCountRange(boxes, settings_.boxRange) &&
         InCountRange(freeBoxes, settings_.freeRange) &&
         InSizeRange(level->width - 2, settings_.colRange) &&
         InSizeRange(level->height - 2, settings_.rowRange) &&
         (!testValidity || settings_.includeInvalid || !level->invalid) &&
         MatchesWord(level->author, settings_.authorFilter) &&
         MatchesWord(level->title, settings_.titleFilter);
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
