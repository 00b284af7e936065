// SimilarIndex: finds, among the boards of a scope, those that lie within
// the difference limit of a new board, without comparing the new board
// with every one of them.
//
// The filter: a board of N cells is cut into m = d + 1 blocks (at most N),
// d being the difference limit of N cells; block k holds the cells whose
// row-major index leaves k after division by m, so that every block is
// spread over the whole board. Two boards of the same width and height
// that differ in at most d cells have at most d blocks with a differing
// cell, so at least one block agrees whole. Every block of every board is
// kept in a chain under a hash of the board's size, the block's number and
// its cells. A new board, turned into each of its eight orientations, walks
// the chains of its blocks; the boards met there are the only ones that
// can lie within d, and no board within d is missed.
//
// The check: each board is also kept packed, a cell to four bits, in the
// order its blocks were cut, after a word of its width and height and a
// word of its position; a posting names that place, so that a board met in
// a chain is read from one place. It is counted against the turned new
// board word by word (sixteen cells a word) and given as a candidate only
// when at most d of its cells differ in kind (wall, box, target). What the caller still judges is the man (CompareBoards); the
// candidates are otherwise exactly the boards within d.
#ifndef SOKOTWIN_SEARCH_SIMILAR_INDEX_H_
#define SOKOTWIN_SEARCH_SIMILAR_INDEX_H_

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "base/chunked_array.h"
#include "geometry/similarity.h"

class SimilarIndex {
 public:
  // percent: the similarity asked for (50 to 99); the same for every call.
  explicit SimilarIndex(int32_t percent = 85) : percent_(percent) {}
  SimilarIndex(const SimilarIndex&) = delete;
  SimilarIndex& operator=(const SimilarIndex&) = delete;

  void SetPercent(int32_t percent) { percent_ = percent; }
  // Holds the board of the entry at position (positions are the caller's,
  // below 2^32 - 1, each entered once).
  void Insert(uint32_t position, const SimilarBoard& board);
  // The positions of the boards that, in one of board's orientations, have
  // its width and height and at most the difference limit of differing
  // cells; each once, in no particular order.
  void Candidates(const SimilarBoard& board, std::vector<uint32_t>* positions);
  void Clear();

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Posting {
    uint32_t board;  // the board's first word in words_ (its size)
    uint32_t next;   // the next posting of the same chain, or kNone
    uint32_t check;  // its block's check (CheckOf)
  };
  // A chain: its newest posting, and a bit for each block in it (32 bits
  // of block hashes folded), so that most lookups of a block not held end
  // without walking the chain.
  struct Head {
    uint32_t first = kNone;
    uint32_t summary = 0;
  };
  // A board as the index cuts and packs it: its cells' kinds (0 to 4) row
  // by row, in the orientation walked.
  struct Kinds {
    std::vector<uint8_t> kinds;
    int32_t width = 0;
    int32_t height = 0;
  };

  static uint64_t SizeKey(int32_t width, int32_t height) {
    return static_cast<uint64_t>(static_cast<uint32_t>(width)) << 32 | static_cast<uint32_t>(height);
  }
  // The blocks of a board of count cells.
  size_t BlockCount(size_t count) const;
  // The hash of every block of kinds, in block order.
  void BlockHashes(const Kinds& board, std::vector<uint64_t>* hashes) const;
  // What the index keeps of a block's hash (its low 32 bits, the check),
  // and the parts of the check: the chain (its low bits) and the block's
  // bit of the chain's summary (its top 5 bits). Two blocks of one chain
  // are told apart by the bits of their checks above the chain's.
  static uint32_t CheckOf(uint64_t hash) { return static_cast<uint32_t>(hash); }
  size_t HeadOf(uint32_t check) const { return check & (heads_.size() - 1); }
  static uint32_t SummaryBitOf(uint32_t check) { return uint32_t{1} << (check >> 27); }
  // Hangs a posting at the front of its chain.
  void Link(uint32_t posting);
  // Doubles the chains' heads and links every posting again.
  void Grow();
  // The differing cells of the board kept at words_[board] and the packed
  // words of a board of its size, counting stopped once past limit.
  int32_t CountDiffering(uint32_t board, const std::vector<uint64_t>& packed,
                         int32_t limit) const;

  int32_t percent_;
  // The boards, one after another: SizeKey, position, packed cells.
  ChunkedArray<uint64_t> words_;
  std::unordered_set<uint64_t> sizes_;  // the widths and heights held, as SizeKey
  std::vector<Head> heads_;  // a power of two of them
  ChunkedArray<Posting> postings_;
  std::vector<uint32_t> given_;  // per position: the query that last gave it
  uint32_t query_ = 0;
  // Working storage of a query.
  Kinds turned_;
  std::vector<uint64_t> hashes_;
  std::vector<uint64_t> packed_;
};

#endif  // SOKOTWIN_SEARCH_SIMILAR_INDEX_H_
