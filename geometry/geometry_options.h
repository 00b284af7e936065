// What the geometry is asked to do with a level: what is compared (compare
// and strip mode) and which pictures are drawn. The caller fills them from
// the command line; the geometry keeps no settings of its own.
#ifndef SOKOTWIN_GEOMETRY_GEOMETRY_OPTIONS_H_
#define SOKOTWIN_GEOMETRY_GEOMETRY_OPTIONS_H_

// What of a cleaned level is compared.
enum class CompareMode {
  kDefault,            // walls, floor, boxes, targets; the men are judged
  kEmptySpaces,        // -E: the man's area with its boxes turned into wall
  kTargetsOnly,        // -T: the targets of the man's area, all else wall
  kInternalWallsOff,   // -i: cleaned, then the internal walls removed
};

// What is taken off a level before it is compared.
enum class StripMode {
  kNone,
  kBoxes,              // -b
  kBoxesAndTargets,    // -t
};

// A level picture drawn while the level is examined.
enum class Picture {
  kNone,
  kPlain,              // -d, -n
  kAddedWallsMarked,   // -D, -N: walls that cleaning added drawn as X
};

struct GeometryOptions {
  CompareMode compareMode = CompareMode::kDefault;
  StripMode stripMode = StripMode::kNone;
  // After every cleaning pass that changed something.
  Picture cleanedPrint = Picture::kNone;
  // Of every normalized level whose man is not ignored (not for -T).
  Picture normalizedPrint = Picture::kNone;
  // Keep the grid as compared (Examination::comparedGrid), for a report
  // that draws what cleaning took away.
  bool keepComparedGrid = false;
};

#endif  // SOKOTWIN_GEOMETRY_GEOMETRY_OPTIONS_H_
