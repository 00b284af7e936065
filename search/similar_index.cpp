// The block index of boards (see similar_index.h).
#include "search/similar_index.h"

#include <algorithm>

#include "geometry/orientation.h"
#include "levels/cell.h"

namespace {

constexpr size_t kCellsPerWord = 16;  // four bits a cell
constexpr uint8_t kKinds = 5;
constexpr uint64_t kLowBitOfEachCell = 0x1111111111111111u;
constexpr size_t kFirstHeads = 1024;
constexpr size_t kPostingsPerHead = 2;  // the chains' average length before they double
// The boards of a size are looked up with one differing cell allowed in
// each block (see similar_index.h) only when they have at most so many
// cells.
constexpr size_t kMostCellsForRadiusOne = 100;

// The kind of a cell as compared: floor 0, box 1, target 2, box on target
// 3, wall 4.
inline uint8_t KindOf(uint8_t cell) {
  if (IsWall(cell)) return 4;
  return static_cast<uint8_t>((HasBox(cell) ? 1 : 0) | (HasTarget(cell) ? 2 : 0));
}

inline uint64_t Mix(uint64_t hash, uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15u + (hash << 6) + (hash >> 2);
  return hash * 0xFF51AFD7ED558CCDu;
}

// The part of a block's hash that a cell of kind at place (its index in
// the block) gives: a block's hash is the exclusive or of its cells', so
// that a cell of another kind changes it by two of these.
inline uint64_t CellHash(size_t place, uint8_t kind) {
  uint64_t x = (static_cast<uint64_t>(place) << 3 | kind) + 0x9E3779B97F4A7C15u;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
  return x ^ (x >> 31);
}

size_t WordCount(size_t cells) { return (cells + kCellsPerWord - 1) / kCellsPerWord; }

void Pack(const std::vector<uint8_t>& kinds, std::vector<uint64_t>* words) {
  words->assign(WordCount(kinds.size()), 0);
  for (size_t k = 0; k < kinds.size(); ++k) {
    (*words)[k / kCellsPerWord] |= static_cast<uint64_t>(kinds[k]) << (4 * (k % kCellsPerWord));
  }
}

// The cells in which two words of packed kinds differ: a bit for each
// differing cell, summed a byte at a time (at most 16, so no carry leaves
// the top byte).
inline int32_t DifferingCells(uint64_t a, uint64_t b) {
  uint64_t x = a ^ b;
  x |= x >> 1;
  x |= x >> 2;
  x &= kLowBitOfEachCell;
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int32_t>((x * 0x0101010101010101u) >> 56);
}

}  // namespace

size_t SimilarIndex::BlockCount(size_t count, uint32_t radius) const {
  const size_t limit = static_cast<size_t>(DifferenceLimit(static_cast<int32_t>(count), percent_));
  return std::min(limit / (radius + 1) + 1, count);
}

uint32_t SimilarIndex::RadiusOf(int32_t width, int32_t height) const {
  const auto found = sizes_.find(SizeKey(std::min(width, height), std::max(width, height)));
  return found == sizes_.end() ? 0 : found->second.radius;
}

void SimilarIndex::BlockHashes(const Kinds& board, std::vector<uint64_t>* hashes) const {
  const size_t count = board.kinds.size();
  const size_t blocks = BlockCount(count, board.radius);
  hashes->resize(blocks);
  const uint64_t size = Mix(Mix(0, static_cast<uint64_t>(board.width)),
                            static_cast<uint64_t>(board.height));
  for (size_t k = 0; k < blocks; ++k) (*hashes)[k] = Mix(size, k);
  for (size_t index = 0; index < count; ++index) {
    (*hashes)[index % blocks] ^= CellHash(index / blocks, board.kinds[index]);
  }
}

void SimilarIndex::Link(uint32_t posting) {
  Posting& linked = postings_[posting];
  Head& head = heads_[HeadOf(linked.check)];
  linked.next = head.first;
  head.first = posting;
  head.summary |= SummaryBitOf(linked.check);
}

void SimilarIndex::Grow() {
  heads_.assign(heads_.size() * 2, Head());
  // In the order they were made, so that each chain is again newest first.
  for (size_t posting = 0; posting < postings_.size(); ++posting) {
    Link(static_cast<uint32_t>(posting));
  }
}

void SimilarIndex::Insert(uint32_t position, const SimilarBoard& board) {
  if (board.CellCount() <= 0) return;
  if (given_.size() <= position) given_.resize(position + 1, 0);
  SizeCount& boards = sizes_[SizeKey(std::min(board.width, board.height),
                                     std::max(board.width, board.height))];
  boards.count += 1;
  const bool radiusOne = boards.radius == 0 && boards.count >= boardsForRadiusOne_ &&
                         static_cast<size_t>(board.CellCount()) <= kMostCellsForRadiusOne;
  if (radiusOne) boards.radius = 1;
  const uint64_t size = SizeKey(board.width, board.height);
  heldSizes_.insert(size);
  const uint32_t first = static_cast<uint32_t>(words_.size());
  words_.push_back(size);
  words_.push_back(position);
  turned_.kinds.resize(board.cells.size());
  std::transform(board.cells.begin(), board.cells.end(), turned_.kinds.begin(), KindOf);
  Pack(turned_.kinds, &packed_);
  words_.Append(packed_.data(), packed_.size());
  if (radiusOne) {
    Rebuild();  // the boards of the size are cut again, this one with them
    return;
  }
  turned_.width = board.width;
  turned_.height = board.height;
  turned_.radius = boards.radius;
  Post(first, turned_);
}

void SimilarIndex::Post(uint32_t first, const Kinds& board) {
  BlockHashes(board, &hashes_);
  if (heads_.empty()) heads_.assign(kFirstHeads, Head());
  while (postings_.size() + hashes_.size() > heads_.size() * kPostingsPerHead) Grow();
  for (uint64_t hash : hashes_) {
    postings_.push_back(Posting{first, kNone, CheckOf(hash)});
    Link(static_cast<uint32_t>(postings_.size() - 1));
  }
}

void SimilarIndex::Rebuild() {
  postings_.clear();
  std::fill(heads_.begin(), heads_.end(), Head());
  Kinds board;
  for (size_t first = 0; first < words_.size();) {
    const uint64_t size = words_[first];
    board.width = static_cast<int32_t>(size >> 32);
    board.height = static_cast<int32_t>(size & UINT32_MAX);
    board.radius = RadiusOf(board.width, board.height);
    board.kinds.resize(static_cast<size_t>(board.width) * static_cast<size_t>(board.height));
    for (size_t k = 0; k < board.kinds.size(); ++k) {
      const uint64_t word = words_[first + 2 + k / kCellsPerWord];
      board.kinds[k] = static_cast<uint8_t>((word >> (4 * (k % kCellsPerWord))) & 0xF);
    }
    Post(static_cast<uint32_t>(first), board);
    first += 2 + WordCount(board.kinds.size());
  }
}

int32_t SimilarIndex::CountDiffering(uint32_t board, const std::vector<uint64_t>& packed,
                                     int32_t limit) const {
  int32_t count = 0;
  for (size_t k = 0; k < packed.size() && count <= limit; ++k) {
    count += DifferingCells(words_[board + 2 + k], packed[k]);
  }
  return count;
}

void SimilarIndex::Candidates(const SimilarBoard& board, std::vector<uint32_t>* positions) {
  positions->clear();
  if (postings_.empty() || board.CellCount() <= 0) return;
  if (query_ == UINT32_MAX) {  // the stamps wrap: afresh
    std::fill(given_.begin(), given_.end(), 0);
    query_ = 0;
  }
  ++query_;
  const int32_t limit = DifferenceLimit(board.CellCount(), percent_);
  for (uint32_t orientation = 0; orientation < 8; ++orientation) {
    const bool transposed = (orientation & 4) != 0;
    const int32_t width = transposed ? board.height : board.width;
    const int32_t height = transposed ? board.width : board.height;
    const uint64_t size = SizeKey(width, height);
    if (heldSizes_.count(size) == 0) continue;  // no board to meet
    OrientedCells cells(board.cells.data(),
                        WalkOrientation(static_cast<size_t>(board.width),
                                        static_cast<size_t>(board.height), orientation));
    turned_.width = width;
    turned_.height = height;
    turned_.radius = RadiusOf(width, height);
    turned_.kinds.resize(board.cells.size());
    for (uint8_t& kind : turned_.kinds) kind = KindOf(cells.Next());
    Pack(turned_.kinds, &packed_);
    Probes(turned_, &probes_);
    // The heads are fetched a few probes ahead of the walks.
    constexpr size_t kAhead = 8;
    for (size_t k = 0; k < std::min(kAhead, probes_.size()); ++k) {
      __builtin_prefetch(&heads_[HeadOf(probes_[k])]);
    }
    for (size_t k = 0; k < probes_.size(); ++k) {
      if (k + kAhead < probes_.size()) __builtin_prefetch(&heads_[HeadOf(probes_[k + kAhead])]);
      const uint32_t check = probes_[k];
      const Head& head = heads_[HeadOf(check)];
      if ((head.summary & SummaryBitOf(check)) == 0) continue;  // no such block in the chain
      for (uint32_t p = head.first; p != kNone; p = postings_[p].next) {
        const Posting& posting = postings_[p];
        if (posting.check != check) continue;  // another block in the same chain
        // A board met through several blocks is counted again each time:
        // cheaper than remembering it.
        if (words_[posting.board] != size) continue;
        if (CountDiffering(posting.board, packed_, limit) > limit) continue;
        const uint32_t position = static_cast<uint32_t>(words_[posting.board + 1]);
        if (given_[position] == query_) continue;
        given_[position] = query_;
        positions->push_back(position);
      }
    }
  }
}

void SimilarIndex::Probes(const Kinds& board, std::vector<uint32_t>* probes) {
  BlockHashes(board, &hashes_);
  probes->clear();
  for (uint64_t hash : hashes_) probes->push_back(CheckOf(hash));
  const size_t count = board.kinds.size();
  if (board.radius == 0) return;
  // Every block with one cell of another kind.
  const size_t blocks = hashes_.size();
  for (size_t index = 0; index < count; ++index) {
    const size_t place = index / blocks;
    const uint8_t kind = board.kinds[index];
    const uint64_t without = hashes_[index % blocks] ^ CellHash(place, kind);
    for (uint8_t other = 0; other < kKinds; ++other) {
      if (other != kind) probes->push_back(CheckOf(without ^ CellHash(place, other)));
    }
  }
}

void SimilarIndex::Clear() {
  words_.Release();
  sizes_.clear();
  heldSizes_.clear();
  heads_.clear();
  postings_.Release();
  given_.clear();
  query_ = 0;
}
