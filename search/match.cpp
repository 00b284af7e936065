// The marker character of a match (see match.h).
#include "search/match.h"

char MarkerCharacter(MatchMarker marker) {
  switch (marker) {
    case MatchMarker::kManMoved:
      return '~';
    case MatchMarker::kManApart:
      return '#';
    case MatchMarker::kSame:
    case MatchMarker::kAlike:
    case MatchMarker::kTargets:
      break;
  }
  return '=';
}
