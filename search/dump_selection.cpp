// The dump selection (see dump_selection.h): which levels go into the dump
// file in each dump mode, with the text their level source gave them.
#include "search/dump_selection.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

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

// The text of the level in slot i; empty when the file gave none.
const std::string& TextOfSlot(const LevelTexts* texts, int i) {
  static const std::string kNone;
  if (texts == nullptr || i < 0 || static_cast<size_t>(i) >= texts->size()) return kNone;
  return (*texts)[static_cast<size_t>(i)];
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

void DumpSelection::DumpAllLevel(const DumpSourceFile& file, const c_SokobanLevel* level,
                                 int i) {
  if (settings_.dumpMode != DumpMode::kAll || !dumpFile_ || !level) return;
  // Validation has not run yet, so validity is not a criterion here.
  if (!PassesFilter(AsRead(level, i), false)) return;
  dumpFile_->WriteHeader(
      Format("%s (%d -%d)", file.fullPath.Text(), level->firstLine, level->lastLine));
  dumpFile_->CopyText(TextOfSlot(file.texts, i));
}

void DumpSelection::DumpNonUnique(const DumpedLevel& level, const LevelKey& candidate) {
  if (settings_.dumpMode != DumpMode::kMatched || !dumpFile_ || !level.level) return;
  if (candidate.FullPath().IsEmpty()) return;  // no file of its own to copy from
  if (!PassesDumpFilter(level)) return;
  dumpFile_->WriteHeader(Format("%s %d (%d -%d)", candidate.FullPath().Text(), level.position + 1,
                                candidate.firstLine, candidate.lastLine));
  const LevelTexts* texts = candidate.file != nullptr ? candidate.file->texts.get() : nullptr;
  dumpFile_->CopyText(TextOfSlot(texts, candidate.levelNumber - 1));
}

void DumpSelection::DumpUnique(const DumpSourceFile& file, const DumpedLevel& level,
                               const LevelKey& entry) {
  const DumpMode mode = settings_.dumpMode;
  if ((mode != DumpMode::kUnique && mode != DumpMode::kUniquePreceded) || !dumpFile_ ||
      !level.level) {
    return;
  }
  if (!PassesDumpFilter(level)) return;
  dumpFile_->WriteHeader(
      Format("%s (%d -%d)", file.fullPath.Text(), entry.firstLine, entry.lastLine));
  dumpFile_->CopyText(TextOfSlot(file.texts, level.position));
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
