// CanonicalForm: what a level comes down to for comparison, the packed
// grid of its cleaned playing area in the orientation that packs first,
// with its size and the man's cell in it. Two levels are duplicates when
// their forms compare equal; where the men stand is judged apart. Also the
// way back from the form to the level: where the form lies on the level's
// own grid (Placement), so that a canonical cell can be carried back, and
// from the packed bytes to the canonical grid.
#ifndef SOKOTWIN_GEOMETRY_CANONICAL_FORM_H_
#define SOKOTWIN_GEOMETRY_CANONICAL_FORM_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "levels/level.h"

struct CanonicalForm {
  std::unique_ptr<uint8_t[]> packed;  // packedSize bytes
  int32_t packedSize = 0;
  int32_t normWidth = 0;
  int32_t normHeight = 0;
  int32_t normManPos = 0;  // the man's index in the form; -1 when ignored
};

// A canonical form whose packed bytes are held elsewhere (the duplicate
// search keeps them in storage of its own): the same fields, the bytes
// borrowed.
struct CanonicalFormView {
  const uint8_t* packed = nullptr;  // packedSize bytes
  int32_t packedSize = 0;
  int32_t normWidth = 0;
  int32_t normHeight = 0;
  int32_t normManPos = 0;  // the man's index in the form; -1 when ignored
};

// The canonical grid of a form, normWidth x normHeight cells row by row
// (kFloor, kBox, kTarget, kBox | kTarget or kTextWall), rebuilt from its
// packed bytes into *cells. False for a form whose bytes do not hold that
// many cells.
bool UnpackCanonicalGrid(const CanonicalFormView& form, std::vector<uint8_t>* cells);

// Order of the forms: packed size, then normWidth, then normHeight, then the
// packed bytes as unsigned values; -1, 0 or 1. The man is not compared.
int CompareCanonicalForms(const CanonicalFormView& a, const CanonicalFormView& b);
int CompareCanonicalForms(const CanonicalForm& a, const CanonicalForm& b);

// How the canonical form was cut from the level's grid: the orientation it
// was turned into (orientation.h) and the rows and columns trimmed off at
// the top and left before turning.
struct Placement {
  uint32_t normTransform = 0;
  int32_t trimTop = 0;
  int32_t trimLeft = 0;
};

// Cell index in the level's grid of position p of a canonical grid of
// widthN x heightN placed on that level by placement (its orientation and
// trim undone). -1 when the result falls outside the grid.
int32_t KeyPositionToGrid(int32_t p, int32_t widthN, int32_t heightN,
                          const c_SokobanLevel& level, const Placement& placement);

#endif  // SOKOTWIN_GEOMETRY_CANONICAL_FORM_H_
