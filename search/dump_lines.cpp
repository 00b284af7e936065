// The dump file writer (see dump_lines.h): creating or taking over an empty
// dump file, copying the texts of levels into it, and line ends.
#include "search/dump_lines.h"

#include <utility>

namespace {

// The byte-order mark and the line end of the dump's first, empty line.
const char kFileHead[] = "\xEF\xBB\xBF\r\n";
const char kLineEnd[] = "\r\n";

// True when the line holds something other than blanks and tabs.
bool HasInk(const char* text, size_t length) {
  for (size_t k = 0; k < length; ++k) {
    if (text[k] != ' ' && text[k] != '\t') return true;
  }
  return false;
}

}  // namespace

DumpLines::DumpLines(const char* path, RunReport* report) : output_(new OutputDestination) {
  output_->OpenFile(path, report);
  Begin();
}

DumpLines::DumpLines(std::unique_ptr<OutputDestination> output) : output_(std::move(output)) {
  Begin();
}

void DumpLines::Begin() {
  if (!output_->IsOpen()) return;
  output_->Write(kFileHead, sizeof kFileHead - 1);
  pending_.reserve(kBufferSize);
  ready = true;
}

DumpLines::~DumpLines() {
  Flush();
  output_.reset();
}

void DumpLines::CopyText(const std::string& text) {
  bool lastWasEmpty = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const char* line = text.data() + start;
    const size_t length = end - start;
    if (HasInk(line, length)) {
      if (Put(line, static_cast<int64_t>(length))) WriteLineEnds(1);
      lastWasEmpty = false;
    } else if (!lastWasEmpty) {
      WriteLineEnds(1);
      lastWasEmpty = true;
    }
    start = end + 1;
  }
}

void DumpLines::WriteLine(const VString& text) {
  bool written = text.IsEmpty() || Put(text.Text(), text.Length());
  if (written) WriteLineEnds(1);
}

void DumpLines::WriteHeader(const VString& text) {
  levelStart_ = pending_.size();  // a header begins a level
  WriteLine(text);
  WriteLineEnds(1);
}

void DumpLines::WriteLineEnds(int n) {
  for (int k = 0; k < n; ++k) Put(kLineEnd, 2);
}

platform::FileIdentity DumpLines::OutputIdentity() const { return output_->FileIdentity(); }

void DumpLines::Flush() { WritePending(pending_.size()); }

// Takes text for the dump file into the buffer. When the buffer is full,
// the whole levels it holds are written, and the level being dumped stays
// behind; only a level that alone outgrows the buffer is written in parts.
bool DumpLines::Put(const void* data, int64_t count) {
  if (!output_->IsOpen()) return false;
  if (static_cast<uint64_t>(count) > kBufferSize - pending_.size()) {
    WritePending(levelStart_);
    if (static_cast<uint64_t>(count) > kBufferSize - pending_.size()) {
      WritePending(pending_.size());
      if (static_cast<uint64_t>(count) >= kBufferSize) return output_->Write(data, count);
    }
  }
  const char* bytes = static_cast<const char*>(data);
  pending_.insert(pending_.end(), bytes, bytes + count);
  return true;
}

bool DumpLines::WritePending(size_t count) {
  if (count == 0) return true;
  const bool written = output_->Write(pending_.data(), static_cast<int64_t>(count));
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
  levelStart_ = levelStart_ > count ? levelStart_ - count : 0;
  return written;
}
