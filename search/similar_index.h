// SimilarIndex: finds, among the boards of a scope, those that may lie
// within a difference limit of a new board, without comparing the new
// board with every one of them. A board of N cells is cut into m = d + s
// blocks (at most N), d being the difference limit of N cells and s
// kShared: block k holds the cells whose index leaves k after division by
// m, so that every block is spread over the whole board. Of two boards of
// the same width and height that differ in at most d cells, at most d
// blocks hold a differing cell, so at least m - d blocks agree whole. The
// index holds every block of every board under a hash of its size, its
// number and its cells. A new board is looked up in each of its eight
// orientations; a board that shares m - d blocks with one of them is a
// candidate, to be judged by the exact count (CompareBoards). No similar
// board is missed; boards that share as many blocks by chance are only
// candidates. Asking for more than one shared block keeps out the many
// boards that share one block of wall or floor with any other.
#ifndef SOKOTWIN_SEARCH_SIMILAR_INDEX_H_
#define SOKOTWIN_SEARCH_SIMILAR_INDEX_H_

#include <cstdint>
#include <vector>

#include "geometry/similarity.h"

class SimilarIndex {
 public:
  // percent: the similarity asked for (50 to 99); the same for every call.
  explicit SimilarIndex(int32_t percent = 85) : percent_(percent) {}
  SimilarIndex(const SimilarIndex&) = delete;
  SimilarIndex& operator=(const SimilarIndex&) = delete;

  void SetPercent(int32_t percent) { percent_ = percent; }
  // Holds the board of the entry at position (positions are the caller's,
  // below 2^32 - 1).
  void Insert(uint32_t position, const SimilarBoard& board);
  // The positions of the boards that share a block with board in one of
  // its orientations, each once, in no particular order.
  void Candidates(const SimilarBoard& board, std::vector<uint32_t>* positions);
  void Clear();

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Posting {
    uint32_t position;
    uint32_t next;  // the next posting of the same block key, or kNone
  };

  // The head posting's slot of key, or the empty slot where it would go.
  size_t SlotOf(uint32_t key) const;
  void Grow();
  void AddPosting(uint32_t key, uint32_t position);
  // The blocks of a board of count cells, and how many must agree.
  size_t BlockCount(size_t count) const;
  // Calls visit(key) for every block of orientation of a width x height
  // grid; returns the number of blocks that must agree.
  template <typename Visit>
  size_t ForEachBlock(const uint8_t* cells, int32_t width, int32_t height, uint32_t orientation,
                      Visit visit) const;

  int32_t percent_;
  // Open addressing, a power of two in size: 32 bits of each block's hash
  // (0: an empty slot; two blocks of one key only make more candidates).
  std::vector<uint32_t> keys_;
  std::vector<uint32_t> heads_;  // the newest posting of each key
  size_t used_ = 0;
  std::vector<Posting> postings_;
  // Per position: the orientation's search that last counted its shared
  // blocks (stamp), the count, and the query that last gave it.
  std::vector<uint32_t> counted_;
  std::vector<uint8_t> shared_;
  std::vector<uint32_t> given_;
  uint32_t stamp_ = 0;
  uint32_t query_ = 0;
  std::vector<uint32_t> met_;  // the positions counted in one orientation
};

#endif  // SOKOTWIN_SEARCH_SIMILAR_INDEX_H_
