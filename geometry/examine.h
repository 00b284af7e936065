// Examine: the geometry's one call for a level. It takes the level as read
// (never changing it), the geometry options and a workspace that the caller
// owns, and returns everything the duplicate search and the reports need to
// know of the level: its canonical form and where that lies on the level,
// the counts of boxes, targets and free boxes, whether the level is closed,
// whether cleaning moved the man, and the pictures asked for, as text.
// Nothing is printed and nothing is kept between calls.
#ifndef SOKOTWIN_GEOMETRY_EXAMINE_H_
#define SOKOTWIN_GEOMETRY_EXAMINE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/canonical_form.h"
#include "geometry/geometry_options.h"
#include "geometry/workspace.h"
#include "levels/level.h"

struct Examination {
  CanonicalForm form;
  Placement placement;
  // Boxes and targets of the cleaned level in the default and -i modes; in
  // the -T mode targetCount is the number of targets of the canonical form;
  // otherwise 0.
  int32_t boxCount = 0;
  int32_t targetCount = 0;
  int32_t freeBoxCount = 0;  // boxes not on a target, before cleaning
  bool notClosed = false;    // default and -i modes: the man reaches the edge
  bool manMoved = false;     // cleaning walked the man out of a dead end
  // The "Cleaned level" blocks and the "Normalized level" block, in the
  // order they came about; empty when none was asked for.
  std::string pictures;
  // With GeometryOptions::keepComparedGrid: the level's grid (its size,
  // frame included) as it was compared, cleaned and changed as the compare
  // mode asks; empty otherwise.
  std::vector<uint8_t> comparedGrid;
};

// Examines the level. With ignoreMan the man takes no part: nothing is
// walked out of his way, and normManPos is -1.
Examination Examine(const c_SokobanLevel& level, const GeometryOptions& options,
                    bool ignoreMan, GeometryWorkspace* workspace);

// Clears the bits of mask (kBox, or kBox | kTarget) in every interior cell of
// a width x height grid.
void StripCells(uint8_t* grid, size_t width, size_t height, uint8_t mask);

#endif  // SOKOTWIN_GEOMETRY_EXAMINE_H_
