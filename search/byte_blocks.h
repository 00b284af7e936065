// ByteBlocks: byte strings kept one after the other in large blocks, so
// that many short strings (the packed canonical forms of an index's
// entries) cost neither an allocation each nor the allocator's overhead.
// A kept string never moves: its address stays valid until Clear. A string
// too long to share a block gets a block of its own.
#ifndef SOKOTWIN_SEARCH_BYTE_BLOCKS_H_
#define SOKOTWIN_SEARCH_BYTE_BLOCKS_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ByteBlocks {
 public:
  static constexpr size_t kDefaultBlockSize = 64 * 1024;

  explicit ByteBlocks(size_t blockSize = kDefaultBlockSize) : blockSize_(blockSize) {}
  ByteBlocks(const ByteBlocks&) = delete;
  ByteBlocks& operator=(const ByteBlocks&) = delete;

  // A copy of the count bytes at bytes; null when there was no memory for
  // it. Zero bytes give a valid pointer that must not be read.
  const uint8_t* Keep(const uint8_t* bytes, size_t count);
  // Gives every block back; every kept string is gone.
  void Clear();

 private:
  // A new block of size bytes, or null when there was no memory.
  uint8_t* NewBlock(size_t size);

  size_t blockSize_;
  std::vector<std::unique_ptr<uint8_t[]>> blocks_;
  uint8_t* free_ = nullptr;  // the unused rest of the block being filled
  size_t room_ = 0;          // its length
};

#endif  // SOKOTWIN_SEARCH_BYTE_BLOCKS_H_
