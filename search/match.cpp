// The marker of a match, as a character, as text and in words (see
// match.h).
#include "search/match.h"

// kAlike and kTargets fall through to '=' with kSame, so a kept character tells only a man apart
// or moved, and GroupMarkerText writes "==" for both.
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
      // kAlike breaks out to the "~~" below, while kTargets writes its count: 12 targets give
      // "~12~".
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

// Any character but '#' and '~', a zero that a key kept included, gives kSame.
MatchMarker MarkerOfCharacter(char markerCharacter) {
  if (markerCharacter == '#') return MatchMarker::kManApart;
  return markerCharacter == '~' ? MatchMarker::kManMoved : MatchMarker::kSame;
}

std::string MarkerMeaning(const Match& match) {
  switch (match.marker) {
    case MatchMarker::kSame:
      return "the same level, the man on the same cell";
    case MatchMarker::kManMoved:
      return "the same level, the man elsewhere in his area";
    case MatchMarker::kManApart:
      return "the same level, the man in another area";
    case MatchMarker::kAlike:
      return "the same level as compared with -b, -t, -E or -i";
    case MatchMarker::kTargets:
      break;
  }
  // Of the named markers only kTargets breaks out to here, with its count: 5 targets give "the
  // same layout of 5 targets".
  return "the same layout of " + std::to_string(match.targetCount) + " targets";
}
