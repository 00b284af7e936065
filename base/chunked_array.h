// ChunkedArray: a growable array kept in chunks of 2^14 items. Growing it
// never copies what it holds, so its peak memory is its size (a vector that
// doubles holds the old and the new array at once), and an item stays
// where it is. Indexing costs one more load than a vector's.
#ifndef SOKOTWIN_BASE_CHUNKED_ARRAY_H_
#define SOKOTWIN_BASE_CHUNKED_ARRAY_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

template <typename T>
class ChunkedArray {
 public:
  static constexpr size_t kChunkBits = 14;
  static constexpr size_t kChunkSize = size_t{1} << kChunkBits;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t index) { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
  const T& operator[](size_t index) const {
    return chunks_[index >> kChunkBits][index & (kChunkSize - 1)];
  }
  void push_back(const T& item) {
    if ((size_ & (kChunkSize - 1)) == 0 && (size_ >> kChunkBits) == chunks_.size()) {
      chunks_.push_back(std::unique_ptr<T[]>(new T[kChunkSize]));  // untouched until used
    }
    (*this)[size_++] = item;
  }
  // Keeps the chunks for the items pushed next.
  void clear() { size_ = 0; }
  // Gives the chunks back.
  void Release() {
    chunks_.clear();
    size_ = 0;
  }
  void Append(const T* items, size_t count) {
    for (size_t k = 0; k < count; ++k) push_back(items[k]);
  }

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
  size_t size_ = 0;
};

#endif  // SOKOTWIN_BASE_CHUNKED_ARRAY_H_
