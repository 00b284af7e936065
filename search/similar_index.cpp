// The block index of boards (see similar_index.h).
#include "search/similar_index.h"

#include <algorithm>

#include "geometry/orientation.h"
#include "levels/cell.h"

namespace {

// The kind of a cell as compared (wall, box, target), in two bits.
inline uint64_t KindBits(uint8_t cell) {
  if (IsWall(cell)) return 3;
  return (HasBox(cell) ? 1u : 0u) | (HasTarget(cell) ? 2u : 0u);
}

inline uint64_t Mix(uint64_t hash, uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15u + (hash << 6) + (hash >> 2);
  return hash * 0xFF51AFD7ED558CCDu;
}

}  // namespace

// Blocks that two similar boards share at least.
constexpr size_t kShared = 3;

template <typename Visit>
size_t SimilarIndex::ForEachBlock(const uint8_t* cells, int32_t width, int32_t height,
                                  uint32_t orientation, Visit visit) const {
  const OrientationWalk walk =
      WalkOrientation(static_cast<size_t>(width), static_cast<size_t>(height), orientation);
  const size_t count = walk.width * walk.height;
  if (count == 0) return 0;
  const size_t limit = static_cast<size_t>(DifferenceLimit(static_cast<int32_t>(count), percent_));
  const size_t blocks = std::min(limit + kShared, count);
  std::vector<uint64_t> hashes(blocks);
  for (size_t k = 0; k < blocks; ++k) {
    hashes[k] = Mix(Mix(Mix(0, walk.width), walk.height), k);
  }
  size_t index = 0;
  for (size_t row = 0; row < walk.height; ++row) {
    ptrdiff_t at = walk.first + static_cast<ptrdiff_t>(row) * walk.rowStep;
    for (size_t column = 0; column < walk.width; ++column, at += walk.columnStep, ++index) {
      uint64_t& hash = hashes[index % blocks];
      hash = (hash << 2 | hash >> 62) ^ KindBits(cells[at]);
    }
  }
  for (uint64_t hash : hashes) visit(static_cast<uint32_t>(Mix(hash, 1) >> 32) | 1);  // never 0
  return blocks - limit;
}

size_t SimilarIndex::SlotOf(uint32_t key) const {
  const size_t mask = keys_.size() - 1;
  size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> 32) & mask;
  while (keys_[slot] != 0 && keys_[slot] != key) slot = (slot + 1) & mask;
  return slot;
}

void SimilarIndex::Grow() {
  std::vector<uint32_t> oldKeys = std::move(keys_);
  std::vector<uint32_t> oldHeads = std::move(heads_);
  const size_t size = oldKeys.empty() ? 1024 : oldKeys.size() * 2;
  keys_.assign(size, 0);
  heads_.assign(size, kNone);
  for (size_t k = 0; k < oldKeys.size(); ++k) {
    if (oldKeys[k] == 0) continue;
    const size_t slot = SlotOf(oldKeys[k]);
    keys_[slot] = oldKeys[k];
    heads_[slot] = oldHeads[k];
  }
}

void SimilarIndex::AddPosting(uint32_t key, uint32_t position) {
  if ((used_ + 1) * 4 > keys_.size() * 3) Grow();
  const size_t slot = SlotOf(key);
  if (keys_[slot] == 0) {
    keys_[slot] = key;
    heads_[slot] = kNone;
    ++used_;
  }
  postings_.push_back(Posting{position, heads_[slot]});
  heads_[slot] = static_cast<uint32_t>(postings_.size() - 1);
}

void SimilarIndex::Insert(uint32_t position, const SimilarBoard& board) {
  ForEachBlock(board.cells.data(), board.width, board.height, 0,
               [&](uint32_t key) { AddPosting(key, position); });
  if (counted_.size() <= position) {
    counted_.resize(position + 1, 0);
    shared_.resize(position + 1, 0);
    given_.resize(position + 1, 0);
  }
}

void SimilarIndex::Candidates(const SimilarBoard& board, std::vector<uint32_t>* positions) {
  positions->clear();
  if (keys_.empty()) return;
  if (query_ >= UINT32_MAX - 1 || stamp_ >= UINT32_MAX - 8) {  // the stamps wrap: afresh
    std::fill(counted_.begin(), counted_.end(), 0);
    std::fill(given_.begin(), given_.end(), 0);
    query_ = stamp_ = 0;
  }
  ++query_;
  for (uint32_t orientation = 0; orientation < 8; ++orientation) {
    ++stamp_;
    // The number of agreeing blocks is known once the blocks are walked;
    // the counts are checked against it after the walk.
    std::vector<uint32_t>& met = met_;
    met.clear();
    const size_t needed =
        ForEachBlock(board.cells.data(), board.width, board.height, orientation,
                     [&](uint32_t key) {
                       const size_t slot = SlotOf(key);
                       if (keys_[slot] == 0) return;
                       for (uint32_t p = heads_[slot]; p != kNone; p = postings_[p].next) {
                         const uint32_t position = postings_[p].position;
                         if (counted_[position] != stamp_) {
                           counted_[position] = stamp_;
                           shared_[position] = 0;
                           met.push_back(position);
                         }
                         if (shared_[position] < UINT8_MAX) ++shared_[position];
                       }
                     });
    for (uint32_t position : met) {
      if (shared_[position] < needed || given_[position] == query_) continue;
      given_[position] = query_;
      positions->push_back(position);
    }
  }
}

void SimilarIndex::Clear() {
  keys_.clear();
  heads_.clear();
  used_ = 0;
  postings_.clear();
  counted_.clear();
  shared_.clear();
  given_.clear();
  stamp_ = query_ = 0;
}
