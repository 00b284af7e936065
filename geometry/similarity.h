// Similarity of two levels: how many cells of their canonical grids differ
// when one is laid on the other in the best of the eight orientations.
//
// Two boards of the same cell count N are similar at P percent when, in
// one of the eight orientations, the second turned that way has the first
// one's width and height and at most floor(N x (100 - P) / 100) of their
// cells differ in wall, box or target; where the men count, the man counts
// as one more differing cell unless each man stands in the other's area
// (the cells he reaches without pushing). Laying b turned by t on a gives
// the same count as laying a turned back on b, so the relation is
// symmetric. Its percentage is floor(100 x (N - d) / N) for the fewest
// differences d.
#ifndef SOKOTWIN_GEOMETRY_SIMILARITY_H_
#define SOKOTWIN_GEOMETRY_SIMILARITY_H_

#include <cstdint>
#include <vector>

#include "geometry/canonical_form.h"

// A canonical grid as the comparison needs it: its cells (canonical_form.h
// bytes) row by row, and the man's cell (-1 when the man does not count).
// His area is found when a comparison first needs it.
struct SimilarBoard {
  std::vector<uint8_t> cells;
  int32_t width = 0;
  int32_t height = 0;
  int32_t man = -1;

  int32_t CellCount() const { return width * height; }
  // The cells the man reaches without pushing, as sorted indices.
  const std::vector<uint32_t>& ManArea() const;

 private:
  friend bool MakeSimilarBoard(const CanonicalFormView&, bool, SimilarBoard*);
  mutable std::vector<uint32_t> manArea_;
  mutable bool areaFound_ = false;
};

// The board of a canonical form; with countMan the area of the form's man
// (none for a man of -1). False when the packed bytes do not hold the grid.
bool MakeSimilarBoard(const CanonicalFormView& form, bool countMan, SimilarBoard* board);

// The most cells that may differ between two boards of cellCount cells
// similar at percent.
int32_t DifferenceLimit(int32_t cellCount, int32_t percent);

// floor(100 x (cellCount - differences) / cellCount).
int32_t SimilarityPercent(int32_t cellCount, int32_t differences);

// The fewest differences between a and b turned by an orientation, and the
// first orientation (orientation.h numbers: b turned by it lies on a) that
// gives them; differences -1 when none is within limit.
struct Similarity {
  int32_t differences = -1;
  uint32_t orientation = 0;
};
Similarity CompareBoards(const SimilarBoard& a, const SimilarBoard& b, int32_t limit);

// The cells of a (indices in a) that differ from b turned by orientation,
// the man's area left out. Empty when the sizes do not agree.
std::vector<int32_t> DifferingCells(const SimilarBoard& a, const SimilarBoard& b,
                                    uint32_t orientation);

#endif  // SOKOTWIN_GEOMETRY_SIMILARITY_H_
