// The marker of a match, as a character and as text (see match.h).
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

std::string MarkerText(const Match& match) {
  switch (match.marker) {
    case MatchMarker::kSame:
      return "==";
    case MatchMarker::kManMoved:
      return "~=";
    case MatchMarker::kManApart:
      return "##";
    case MatchMarker::kAlike:
      break;
    case MatchMarker::kTargets:
      return "~" + std::to_string(match.targetCount) + "~";
  }
  return "~~";
}

const char* GroupMarkerText(char markerCharacter) {
  if (markerCharacter == '#') return "##";
  return markerCharacter == '~' ? "~=" : "==";
}
