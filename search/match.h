// What the duplicate search says about a level: the matches it found, each
// with its marker, and whether the level is unique. The index decides; the
// reports say it in their own words, but write a marker the same way:
// "==", "~=", "##", "~~" and "~N~" (MarkerText).
#ifndef SOKOTWIN_SEARCH_MATCH_H_
#define SOKOTWIN_SEARCH_MATCH_H_

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "search/level_key.h"

// How a level matches an earlier one.
enum class MatchMarker {
  kSame,         // "==": the men stand on the same cell
  kManMoved,     // "~=": the man stands elsewhere in his area
  kManApart,     // "##": the man stands where this one cannot walk, or one
                 // side has its man ignored; a match only with -m
  kAlike,        // "~~": equal under -b, -t, -E or -i; or under -T below the
                 // target threshold, then a match only with -m
  kTargets,      // "~N~": equal target layouts (-T) with N targets
};

// The marker character that a key and the group report keep: '#' for a
// man apart, '~' for a man moved, '=' otherwise.
char MarkerCharacter(MatchMarker marker);

struct Match {
  const LevelKey* candidate = nullptr;  // the earlier level
  MatchMarker marker = MatchMarker::kSame;
  int32_t targetCount = 0;  // N of kTargets
};

// The marker of a match as every report writes it: "==", "~=", "##", "~~"
// or "~N~".
std::string MarkerText(const Match& match);
// The marker of a group member, from the character its key keeps
// (MarkerCharacter): "##", "~=" or "==".
const char* GroupMarkerText(char markerCharacter);
// The marker that a kept character stands for: kManApart, kManMoved or
// kSame.
MatchMarker MarkerOfCharacter(char markerCharacter);
// What the marker means, in words for a reader ("the same level, the man
// elsewhere in his area").
std::string MarkerMeaning(const Match& match);

// One duplicate line of a level, as the report prints it.
struct MatchLine {
  Match match;
  bool first = false;     // the first line of the entry's examination
  int32_t dupNumber = 0;  // > 0: the level's first line, numbered "dup(n)"
};

// A level that differs from the entry in a few cells (--similar).
struct SimilarMatch {
  const LevelKey* candidate = nullptr;  // the earlier level
  int32_t differences = 0;   // cells that differ, the man's area counted as one
  int32_t percent = 0;       // the similarity, rounded down
  uint32_t orientation = 0;  // the candidate's canonical grid, turned so, lies on the entry's
  // The cells of the entry's canonical grid (row by row, normWidth wide)
  // that differ, the man's area left out.
  std::vector<int32_t> differingCells;
};

// One similar line of a level, as the report prints it.
struct SimilarLine {
  SimilarMatch match;
  bool first = false;     // the level's first similar line
  int32_t simNumber = 0;  // > 0: on the first line, numbered "sim(n)"
};

// The similar lines of levels, by the entry that the index keeps of each
// (-C: the group report lists them under the levels' groups).
using SimilarLinesByEntry = std::unordered_map<const LevelKey*, std::vector<SimilarLine>>;

// The judgement of one entry.
struct Verdict {
  std::vector<MatchLine> lines;  // the duplicate lines to print, in order
  std::vector<SimilarLine> similar;  // the similar lines, most similar first
  bool unique = false;           // counted as a unique level
  // -C: the group the level was linked into (its head), or null.
  const LevelKey* linkedTo = nullptr;
  bool examined = false;         // a candidate was examined in the last phase
};

#endif  // SOKOTWIN_SEARCH_MATCH_H_
