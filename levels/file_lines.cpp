// The lines of a file as read, and the dump texts cut from them (see
// file_lines.h).
#include "levels/file_lines.h"

#include <algorithm>

void FileLines::Add(const char* text, size_t length) {
  bytes_.append(text, length);
  ends_.push_back(bytes_.size());
  bytes_.push_back('\n');
}

std::string FileLines::Text(int32_t first, int32_t last) const {
  // Clamps the range to 1..Count(), a negative last meaning Count(); with those lines Text(2, 2)
  // takes bytes 3 up to 5, "c\n", and an empty range, also one over no lines, gives an empty
  // string.
  const int32_t from = std::max<int32_t>(first, 1);
  const int32_t to = last < 0 ? Count() : std::min(last, Count());
  if (from > to) return std::string();
  const size_t begin = from == 1 ? 0 : ends_[static_cast<size_t>(from - 2)] + 1;
  const size_t end = ends_[static_cast<size_t>(to - 1)] + 1;
  return bytes_.substr(begin, end - begin);
}

namespace {

// A range of lines; last < 0 runs to the end of the file.
struct LineRange {
  int32_t first;
  int32_t last;
};

// From the level's first line up to the line before the next level; the last level runs to the
// end, and fewer than two levels take the whole file.
LineRange FollowingRange(const c_SokobanCollection& collection, const c_SokobanLevel& level,
                         uint32_t i) {
  const uint32_t n = collection.levels.Count();
  if (n < 2) return {1, -1};
  if (i == n - 1) return {level.firstLine, -1};
  const c_SokobanLevel* next = collection.LevelAt(i + 1);
  return {level.firstLine, next ? next->firstLine - 1 : level.lastLine};
}

LineRange PrecedingRange(const c_SokobanCollection& collection, const c_SokobanLevel& level,
                         uint32_t i) {
  const uint32_t n = collection.levels.Count();
  if (n < 2) return {1, -1};
  int32_t first = 1;
  if (i > 0) {
    const c_SokobanLevel* previous = collection.LevelAt(i - 1);
    first = previous ? previous->lastLine + 1 : level.firstLine;
  }
  return {first, i == n - 1 ? -1 : level.lastLine};
}

LineRange RangeOf(const c_SokobanCollection& collection, const c_SokobanLevel& level,
                  uint32_t i, DumpText kind) {
  switch (kind) {
    case DumpText::kFollowing: return FollowingRange(collection, level, i);
    case DumpText::kPreceding: return PrecedingRange(collection, level, i);
    case DumpText::kOwn: return {level.firstLine, level.lastLine};
    case DumpText::kNone: break;
  }
  return {0, 0};
}

}  // namespace

LevelTexts TextsOfLevels(const FileLines& lines, const c_SokobanCollection& collection,
                         DumpText kind) {
  LevelTexts texts(collection.levels.Count());
  if (kind == DumpText::kNone) return texts;
  for (uint32_t i = 0; i < collection.levels.Count(); ++i) {
    const c_SokobanLevel* level = collection.LevelAt(i);
    if (level == nullptr) continue;
    const LineRange range = RangeOf(collection, *level, i, kind);
    texts[i] = lines.Text(range.first, range.last);
  }
  return texts;
}
