// Wildcard matching of one path component, shared by the folder listings of
// every platform: '*' stands for any run of characters (none included), '?'
// for exactly one, and every other character for itself as the caller's
// comparison decides. The POSIX listing matches bytes exactly; the Windows
// listing matches UTF-16 units without regard to case and adds the rule of
// its own find functions that a pattern ending in ".*" also matches names
// without that dot ("*.*" matches every name, "a.*" matches "a").
#ifndef SOKOTWIN_BASE_WILDCARD_H_
#define SOKOTWIN_BASE_WILDCARD_H_

namespace wildcard_detail {

// Greedy matching with one backtrack point: the last '*' seen and the name
// position it currently stands for. end: where the pattern stops.
template <typename Unit, typename Same>
bool Match(const Unit* name, const Unit* pattern, const Unit* end, Same same) {
  const Unit* star = nullptr;
  const Unit* resume = nullptr;
  while (*name != 0) {
    if (pattern != end && *pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (pattern != end && (*pattern == '?' || same(*pattern, *name))) {
      ++pattern;
      ++name;
    } else if (star != nullptr) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (pattern != end && *pattern == '*') ++pattern;
  return pattern == end;
}

template <typename Unit>
const Unit* EndOf(const Unit* text) {
  while (*text != 0) ++text;
  return text;
}

}  // namespace wildcard_detail

// True when name matches pattern, units compared with same(a, b).
template <typename Unit, typename Same>
bool MatchWildcards(const Unit* name, const Unit* pattern, Same same) {
  return wildcard_detail::Match(name, pattern, wildcard_detail::EndOf(pattern), same);
}

// As MatchWildcards, and a pattern ending in ".*" also matches when the name
// matches the pattern without those two characters.
template <typename Unit, typename Same>
bool MatchWildcardsDotStar(const Unit* name, const Unit* pattern, Same same) {
  const Unit* end = wildcard_detail::EndOf(pattern);
  if (wildcard_detail::Match(name, pattern, end, same)) return true;
  bool dotStar = end - pattern >= 2 && end[-2] == '.' && end[-1] == '*';
  return dotStar && wildcard_detail::Match(name, pattern, end - 2, same);
}

// Bytes, case-sensitively, without the ".*" rule: the POSIX rules. '[' and
// every other byte stand for themselves; '?' is one byte.
bool MatchesWildcards(const char* name, const char* pattern);

#endif  // SOKOTWIN_BASE_WILDCARD_H_
