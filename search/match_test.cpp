// A marker's text, the same in every report: of a match, and of a group
// member from the character its key keeps.
#include "search/match.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchMarkerTest, TextOfAMatch) {
  struct Case {
    MatchMarker marker;
    int32_t targets;
    const char* text;
  } cases[] = {{MatchMarker::kSame, 0, "=="},      {MatchMarker::kManMoved, 0, "~="},
               {MatchMarker::kManApart, 0, "##"},  {MatchMarker::kAlike, 0, "~~"},
               {MatchMarker::kTargets, 12, "~12~"}, {MatchMarker::kTargets, 0, "~0~"}};
  for (const Case& c : cases) {
    Match match;
    match.marker = c.marker;
    match.targetCount = c.targets;
    EXPECT_EQ(MarkerText(match), c.text);
  }
}

TEST(MatchMarkerTest, TextOfAGroupMember) {
  const struct {
    MatchMarker marker;
    const char* text;
  } cases[] = {{MatchMarker::kSame, "=="},     {MatchMarker::kManMoved, "~="},
               {MatchMarker::kManApart, "##"}, {MatchMarker::kAlike, "=="},
               {MatchMarker::kTargets, "=="}};
  for (const auto& c : cases) {
    EXPECT_STREQ(GroupMarkerText(MarkerCharacter(c.marker)), c.text);
  }
}

TEST(MatchMarkerTest, AKeptCharacterGivesItsMarkerBack) {
  for (MatchMarker marker : {MatchMarker::kSame, MatchMarker::kManMoved, MatchMarker::kManApart}) {
    EXPECT_EQ(MarkerOfCharacter(MarkerCharacter(marker)), marker);
  }
  EXPECT_EQ(MarkerOfCharacter(0), MatchMarker::kSame);  // a key that kept none
}

}  // namespace
