// A collection as read, as text for the tests of its readers: one line for
// the collection, one per level slot.
#ifndef SOKOTWIN_TESTS_LEVEL_SUMMARY_H_
#define SOKOTWIN_TESTS_LEVEL_SUMMARY_H_

#include <cstdint>
#include <sstream>
#include <string>

#include "levels/level.h"

namespace level_summary {

inline std::string Str(const VString& s) { return std::string(s.Text(), s.Length()); }

// "collection author=A title=T", then per level its number, line range,
// size, man, author and title.
inline std::string Summary(const c_SokobanCollection& collection) {
  std::ostringstream out;
  out << "collection author=" << Str(collection.author) << " title=" << Str(collection.title)
      << "\n";
  for (uint32_t i = 0; i < collection.levels.Count(); ++i) {
    const c_SokobanLevel* level = collection.LevelAt(i);
    if (level == nullptr) {
      out << "null slot\n";
      continue;
    }
    out << "level " << level->number << " lines " << level->firstLine << "-" << level->lastLine
        << " " << level->width << "x" << level->height << " man " << level->manPos
        << " author=" << Str(level->author) << " title=" << Str(level->title) << "\n";
  }
  return out.str();
}

}  // namespace level_summary

#endif  // SOKOTWIN_TESTS_LEVEL_SUMMARY_H_
