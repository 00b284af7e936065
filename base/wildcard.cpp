// The byte form of the wildcard matching (see wildcard.h).
#include "base/wildcard.h"

bool MatchesWildcards(const char* name, const char* pattern) {
  return MatchWildcards(name, pattern, [](char a, char b) { return a == b; });
}
