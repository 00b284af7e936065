// ChunkedArray: items keep their values and places across chunk
// boundaries, and clearing starts again from the first chunk.
#include "base/chunked_array.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ChunkedArrayTest, HoldsItemsAcrossChunks) {
  ChunkedArray<uint32_t> array;
  // With kChunkSize 16384, count is 49157: three full chunks and five items in a fourth.
  const size_t count = 3 * ChunkedArray<uint32_t>::kChunkSize + 5;
  for (size_t k = 0; k < count; ++k) array.push_back(static_cast<uint32_t>(k * 7));
  ASSERT_EQ(array.size(), count);
  // Indexes 16383 and 16384 sit on either side of the first chunk boundary, where index >> 14
  // changes.
  for (size_t k : {size_t{0}, ChunkedArray<uint32_t>::kChunkSize - 1,
                   ChunkedArray<uint32_t>::kChunkSize, count - 1}) {
    EXPECT_EQ(array[k], k * 7) << k;
  }
  const uint32_t* place = &array[10];
  array.push_back(1);
  EXPECT_EQ(place, &array[10]) << "growing moved an item";
}

TEST(ChunkedArrayTest, ClearAndReleaseStartAgain) {
  ChunkedArray<uint64_t> array;
  const uint64_t items[] = {1, 2, 3};
  array.Append(items, 3);
  // clear keeps the chunks, so the next push_back reuses the first one.
  array.clear();
  EXPECT_TRUE(array.empty());
  array.push_back(9);
  EXPECT_EQ(array[0], 9u);
  // Release drops the chunks; with size and chunk count both 0, push_back allocates anew.
  array.Release();
  EXPECT_EQ(array.size(), 0u);
  array.push_back(4);
  EXPECT_EQ(array[0], 4u);
}

}  // namespace
