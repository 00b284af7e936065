// Run-length text decoded into rows (see run_length.h). The groups are
// decoded with a stack of their own, not by recursion, so that a line of
// a million "(" costs memory, not the call stack; every byte of every open
// group counts against the limit, so no line can make more than it.
#include "levels/run_length.h"

#include <cstdint>

#include "levels/level_rows.h"

namespace {

const uint32_t kMaxCount = 9999;

// A group being decoded: its text so far and how often it repeats.
struct Group {
  std::string text;
  uint32_t count;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Quick test of whether a line can be run-length text at all: it holds a
// digit, "|" or "(".
bool HasRunLengthMark(const char* text, size_t length) {
  for (size_t k = 0; k < length; ++k) {
    const char c = text[k];
    if (IsDigit(c) || c == '|' || c == '(') return true;
  }
  return false;
}

// The decoder's state for one line.
class Decoder {
 public:
  Decoder() { groups_.push_back(Group{std::string(), 1}); }

  // Takes one character; false when the line is no run-length text.
  bool Take(char c) {
    if (IsDigit(c)) return TakeDigit(c);
    if (c == '(') {
      groups_.push_back(Group{std::string(), TakeCount()});
      return true;
    }
    if (c == ')') return countDigits_ == 0 && CloseGroup();
    if (c == '|') return countDigits_ == 0 && Append(&c, 1, 1);
    if (!IsRowChar(c)) return false;
    return Append(&c, 1, TakeCount());
  }

  // The rows, once the whole line was taken; false when it ended badly.
  bool Finish(std::vector<std::string>* rows) {
    if (countDigits_ != 0 || groups_.size() != 1) return false;
    const std::string& text = groups_.front().text;
    size_t start = 0;
    for (;;) {
      const size_t bar = text.find('|', start);
      if (bar == std::string::npos) {
        if (start < text.size() || start == 0) rows->push_back(text.substr(start));
        return true;
      }
      rows->push_back(text.substr(start, bar - start));
      start = bar + 1;
    }
  }

 private:
  bool TakeDigit(char c) {
    count_ = count_ * 10 + static_cast<uint32_t>(c - '0');
    ++countDigits_;
    return count_ <= kMaxCount;
  }
  // The count read before the character or group now taken; 1 when none.
  uint32_t TakeCount() {
    const uint32_t count = countDigits_ == 0 ? 1 : count_;
    count_ = 0;
    countDigits_ = 0;
    return count;
  }
  bool CloseGroup() {
    if (groups_.size() < 2) return false;
    Group group = std::move(groups_.back());
    groups_.pop_back();
    total_ -= group.text.size();
    return Append(group.text.data(), group.text.size(), group.count);
  }
  // Appends count copies of the size bytes at piece to the innermost open
  // group.
  bool Append(const char* piece, size_t size, uint32_t count) {
    const uint64_t added = static_cast<uint64_t>(size) * count;
    if (total_ + added > kMaxRunLengthBytes) return false;
    total_ += static_cast<size_t>(added);
    std::string& text = groups_.back().text;
    if (size == 1) {
      text.append(count, *piece);
    } else {
      for (uint32_t k = 0; k < count; ++k) text.append(piece, size);
    }
    return true;
  }

  std::vector<Group> groups_;
  size_t total_ = 0;  // bytes held by all open groups
  uint32_t count_ = 0;
  int countDigits_ = 0;
};

}  // namespace

bool DecodeRunLength(const char* text, size_t length, std::vector<std::string>* rows) {
  rows->clear();
  if (!HasRunLengthMark(text, length)) return false;
  Decoder decoder;
  for (size_t k = 0; k < length; ++k) {
    if (!decoder.Take(text[k])) return false;
  }
  return decoder.Finish(rows);
}
