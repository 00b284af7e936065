// The dump file writer (see dump_lines.h): creating or taking over an empty
// dump file, copying line ranges of level files into it, and line ends.
#include "search/dump_lines.h"

#include <utility>

namespace {

// Mode word of the level files copied from.
constexpr uint32_t kSourceMode = OpenRead | OpenWidePath | ShareRead;

// The byte-order mark and the line end of the dump's first, empty line.
const char kFileHead[] = "\xEF\xBB\xBF\r\n";
const char kLineEnd[] = "\r\n";

// True when the line holds something other than blanks and tabs.
bool HasInk(const VString& line) {
  const char* text = line.Text();
  for (uint32_t k = 0; k < line.Length(); ++k) {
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
  source.Close();
}

bool DumpLines::OpenSource(const char* path) {
  source.Close();
  sourceLine = -1;
  if (!path) return false;
  sourceEncoding = Undecided;
  sourceSize_ = 0;
  if (!source.Open(path, kSourceMode)) return false;
  sourceLine = 0;
  return true;
}

void DumpLines::CloseSource() {
  if (sourceLine >= 0) source.Close();
  sourceLine = -1;
}

bool DumpLines::SourceAtEnd() { return AtEndOfFile(&source, &sourceSize_); }

// Reads the next source line; false when the reader made no progress (a
// read error), which ends the copy instead of looping on the same place.
bool DumpLines::ReadSourceLine(VString* line) {
  int64_t before = source.GetPosition();
  uint32_t controlMask = 0;
  ReadTextLine(&sourceEncoding, &source, &sourceSize_, line, &controlMask);
  ++sourceLine;
  return source.GetPosition() > before;
}

void DumpLines::CopyLines(int32_t first, int32_t last) {
  if (sourceLine < 0) return;  // no source: nothing to copy
  VString line;
  // Skip to the line before first. Past the end of the file there is
  // nothing left to copy, so skipping stops there.
  while (sourceLine < static_cast<int64_t>(first) - 1 && !SourceAtEnd()) {
    if (!ReadSourceLine(&line)) return;
  }
  bool lastWasEmpty = false;
  while (!SourceAtEnd() && (last < 0 || sourceLine < last)) {
    bool advanced = ReadSourceLine(&line);
    if (HasInk(line)) {
      WriteLine(line);
      lastWasEmpty = false;
    } else if (!lastWasEmpty) {
      WriteLineEnds(1);
      lastWasEmpty = true;
    }
    if (!advanced) return;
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
