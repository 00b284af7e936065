// Small levels as the text of a level file, shared by the tests that read
// them from files: a room, its duplicates (mirrored; the man elsewhere in
// his area; a dead-end pocket that cleaning fills, walking the man out onto
// the room's man cell) and a level unlike them.
#ifndef SOKOTWIN_TESTS_LEVEL_TEXTS_H_
#define SOKOTWIN_TESTS_LEVEL_TEXTS_H_

namespace level_texts {

// A room with one box and one target, the man in its lower right corner.
inline constexpr char kRoom[] =
    "#######\n"
    "#     #\n"
    "# $.  #\n"
    "#     #\n"
    "#    @#\n"
    "#######\n";
// The same room mirrored: a duplicate with the man on the same cell.
inline constexpr char kMirrored[] =
    "#######\n"
    "#     #\n"
    "#  .$ #\n"
    "#     #\n"
    "#@    #\n"
    "#######\n";
// The same room, the man elsewhere in his area.
inline constexpr char kManElsewhere[] =
    "#######\n"
    "#@    #\n"
    "# $.  #\n"
    "#     #\n"
    "#     #\n"
    "#######\n";
// The room with a dead-end pocket that cleaning fills, walking the man out
// of it onto the cell he has in kRoom.
inline constexpr char kManInPocket[] =
    "#######\n"
    "#     #\n"
    "# $.  #\n"
    "#     ###\n"
    "#      @#\n"
    "#########\n";
// A level unlike the others.
inline constexpr char kOther[] =
    "######\n"
    "#@ $.#\n"
    "#    #\n"
    "######\n";

}  // namespace level_texts

#endif  // SOKOTWIN_TESTS_LEVEL_TEXTS_H_
