// SimilarIndex: finds, among the boards of a scope, those that lie within
// the difference limit of a new board, without comparing the new board
// with every one of them.
//
// The filter: a board of N cells and difference limit d is cut into
// blocks; block k holds the cells whose row-major index leaves k after
// division by the number of blocks, so that every block is spread over the
// whole board. Two boards of the same width and height that differ in at
// most d cells
// - agree whole in at least one of d + 1 blocks (radius 0), and
// - differ in at most one cell in at least one of d / 2 + 1 blocks (radius
//   1: were each block two cells apart, the boards would be d + 1 apart).
// Every block of every board is kept in a chain under a hash of the board's
// size, the block's number and its cells (an exclusive or of a hash of
// each cell's place and kind). A new board, turned into each of its eight
// orientations, looks up its blocks and, with radius 1, each block with
// one cell of another kind (a change of two cell hashes); the boards met
// there are the only ones that can lie within d, and none is missed.
// Radius 0 looks up few chains, which grow long when many boards share
// small blocks; radius 1 looks up some 4N chains of larger, rarer blocks.
// The boards of a size start with radius 0 and, when they have at most 100
// cells, change to radius 1 once there are many of them (2048 by default):
// all postings are then made again.
//
// The check: each board is also kept packed, a cell to four bits, in the
// order its blocks were cut, after a word of its width and height and a
// word of its position; a posting names that place, so that a board met in
// a chain is read from one place. It is counted against the turned new
// board word by word (sixteen cells a word) and given as a candidate only
// when at most d of its cells differ in kind (wall, box, target). What the
// caller still judges is the man (CompareBoards); the candidates are
// otherwise exactly the boards within d.
#ifndef SOKOTWIN_SEARCH_SIMILAR_INDEX_H_
#define SOKOTWIN_SEARCH_SIMILAR_INDEX_H_

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/chunked_array.h"
#include "geometry/similarity.h"

class SimilarIndex {
 public:
  // percent: the similarity asked for (50 to 99); the same for every call.
  // boardsForRadiusOne: the boards of one size from which on they are cut
  // in blocks that allow one differing cell.
  static constexpr uint32_t kBoardsForRadiusOne = 2048;
  explicit SimilarIndex(int32_t percent = 85, uint32_t boardsForRadiusOne = kBoardsForRadiusOne)
      : percent_(percent), boardsForRadiusOne_(boardsForRadiusOne) {}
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
    uint32_t radius = 0;  // of its size (RadiusOf)
  };
  // The boards of a width and height (either way round), and the
  // differing cells allowed in each of their blocks.
  struct SizeCount {
    uint32_t count = 0;
    uint32_t radius = 0;
  };

  static uint64_t SizeKey(int32_t width, int32_t height) {
    return static_cast<uint64_t>(static_cast<uint32_t>(width)) << 32 | static_cast<uint32_t>(height);
  }
  // The blocks of a board of count cells with radius differing cells
  // allowed in each.
  size_t BlockCount(size_t count, uint32_t radius) const;
  uint32_t RadiusOf(int32_t width, int32_t height) const;
  // The hash of every block of kinds, in block order.
  void BlockHashes(const Kinds& board, std::vector<uint64_t>* hashes) const;
  // The checks to look up for a turned new board: its blocks', and with a
  // radius of 1 those of each block with one cell of another kind.
  void Probes(const Kinds& board, std::vector<uint32_t>* probes);
  // What the index keeps of a block's hash (its low 32 bits, the check),
  // and the parts of the check: the chain (its low bits) and the block's
  // bit of the chain's summary (its top 5 bits). Two blocks of one chain
  // are told apart by the bits of their checks above the chain's.
  static uint32_t CheckOf(uint64_t hash) { return static_cast<uint32_t>(hash); }
  size_t HeadOf(uint32_t check) const { return check & (heads_.size() - 1); }
  static uint32_t SummaryBitOf(uint32_t check) { return uint32_t{1} << (check >> 27); }
  // Makes the postings of a board kept at words_[first].
  void Post(uint32_t first, const Kinds& board);
  // Makes the postings of every board kept again (a size's radius changed).
  void Rebuild();
  // Hangs a posting at the front of its chain.
  void Link(uint32_t posting);
  // Doubles the chains' heads and links every posting again.
  void Grow();
  // The differing cells of the board kept at words_[board] and the packed
  // words of a board of its size, counting stopped once past limit.
  int32_t CountDiffering(uint32_t board, const std::vector<uint64_t>& packed,
                         int32_t limit) const;

  int32_t percent_;
  uint32_t boardsForRadiusOne_;
  // The boards, one after another: SizeKey, position, packed cells.
  ChunkedArray<uint64_t> words_;
  std::unordered_set<uint64_t> heldSizes_;  // the widths and heights held, as SizeKey
  std::unordered_map<uint64_t, SizeCount> sizes_;  // by SizeKey(smaller, larger)
  std::vector<Head> heads_;  // a power of two of them
  ChunkedArray<Posting> postings_;
  std::vector<uint32_t> given_;  // per position: the query that last gave it
  uint32_t query_ = 0;
  // Working storage of a query.
  Kinds turned_;
  std::vector<uint64_t> hashes_;
  std::vector<uint32_t> probes_;
  std::vector<uint64_t> packed_;
};

#endif  // SOKOTWIN_SEARCH_SIMILAR_INDEX_H_
