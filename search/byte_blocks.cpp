// Byte strings kept in large blocks (see byte_blocks.h).
#include "search/byte_blocks.h"

#include <cstring>
#include <new>

uint8_t* ByteBlocks::NewBlock(size_t size) {
  try {
    blocks_.reserve(blocks_.size() + 1);
    blocks_.emplace_back(new uint8_t[size]);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return blocks_.back().get();
}

const uint8_t* ByteBlocks::Keep(const uint8_t* bytes, size_t count) {
  static const uint8_t kNothing = 0;
  if (count == 0) return &kNothing;
  if (count > room_) {
    // A string longer than a quarter block would waste too much of the
    // block it ends: it goes into one of its own, and the block being
    // filled stays open.
    if (count > blockSize_ / 4) {
      uint8_t* own = NewBlock(count);
      if (own != nullptr) memcpy(own, bytes, count);
      return own;
    }
    uint8_t* block = NewBlock(blockSize_);
    if (block == nullptr) return nullptr;
    free_ = block;
    room_ = blockSize_;
  }
  uint8_t* kept = free_;
  memcpy(kept, bytes, count);
  free_ += count;
  room_ -= count;
  return kept;
}

void ByteBlocks::Clear() {
  std::vector<std::unique_ptr<uint8_t[]>>().swap(blocks_);
  free_ = nullptr;
  room_ = 0;
}
