// Tests of the byte blocks: kept strings stay where they were put, whole,
// across block boundaries, with strings longer than a block among them.
#include "search/byte_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const uint8_t* Keep(ByteBlocks* blocks, const std::string& text) {
  return blocks->Keep(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string At(const uint8_t* kept, size_t length) {
  return std::string(reinterpret_cast<const char*>(kept), length);
}

// Blocks of 16 bytes: strings of up to 4 share a block, longer ones get
// one of their own, whatever their length against the block's.
TEST(ByteBlocksTest, KeptStringsStayWholeAcrossBlocks) {
  ByteBlocks blocks(16);
  const std::vector<std::string> texts = {
      "abc", "defg", "h",  "ijkl", "mnop", "qrs",  "tuvw", "x",
      "yz",  "five!", "", "0123456789abcdef", "0123456789abcdefg", "end",
      std::string(1000, 'L'), "last"};
  std::vector<std::pair<const uint8_t*, std::string>> kept;
  for (const std::string& text : texts) {
    const uint8_t* at = Keep(&blocks, text);
    ASSERT_NE(at, nullptr) << text;
    kept.emplace_back(at, text);
  }
  for (const auto& [at, text] : kept) EXPECT_EQ(At(at, text.size()), text);
}

TEST(ByteBlocksTest, ClearGivesBackAndKeepsAgain) {
  ByteBlocks blocks(16);
  Keep(&blocks, "abcd");
  Keep(&blocks, std::string(40, 'z'));
  blocks.Clear();
  const uint8_t* at = Keep(&blocks, "efgh");
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(At(at, 4), "efgh");
}

}  // namespace
