// The dump file writer (see dump_lines.h): creating or taking over an empty
// dump file, copying line ranges of level files into it, and line ends.
#include "search/dump_lines.h"

#include "base/output_file.h"

namespace {

// Mode word of the level files copied from.
constexpr uint32_t kSourceMode = OpenRead | OpenWidePath | ShareRead;

const char kByteOrderMark[] = "\xEF\xBB\xBF";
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

bool OpenOutputFileSaying(const char* path, VFileStream* output, RunReport* report) {
  switch (OpenOutputFile(path, output)) {
    case OutputOpening::kOpened:
      return true;
    case OutputOpening::kCannotCreate:
      report->DumpFileTrouble(DumpTrouble::kCannotCreate, path);
      break;
    case OutputOpening::kNotEmpty:
      report->DumpFileTrouble(DumpTrouble::kNotEmpty, path);
      break;
  }
  return false;
}

DumpLines::DumpLines(const char* path, RunReport* report) : path_(path), report_(report) {
  if (!OpenOutputFileSaying(path, &output, report)) return;
  Put(kByteOrderMark, 3);
  WriteLineEnds(1);
  ready = true;
}

DumpLines::~DumpLines() {
  output.Close();
  source.Close();
}

bool DumpLines::OpenSource(const char* path) {
  source.Close();
  sourceLine = -1;
  if (!path) return false;
  sourceEncoding = Undecided;
  if (!source.Open(path, kSourceMode)) return false;
  sourceLine = 0;
  return true;
}

void DumpLines::CloseSource() {
  if (sourceLine >= 0) source.Close();
  sourceLine = -1;
}

bool DumpLines::SourceAtEnd() { return source.GetPosition() >= source.GetSize(); }

// Reads the next source line; false when the reader made no progress (a
// read error), which ends the copy instead of looping on the same place.
bool DumpLines::ReadSourceLine(VString* line) {
  int64_t before = source.GetPosition();
  uint32_t controlMask = 0;
  ReadTextLine(&sourceEncoding, &source, line, &controlMask);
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
  WriteLine(text);
  WriteLineEnds(1);
}

void DumpLines::WriteLineEnds(int n) {
  for (int k = 0; k < n; ++k) Put(kLineEnd, 2);
}

platform::FileIdentity DumpLines::OutputIdentity() const {
  if (!output.HasFile()) return platform::FileIdentity();
  return platform::IdentityOf(output.handle);
}

// Writes to the dump file. The first failure is reported; later ones are
// only counted as the same failure, and the run goes on.
bool DumpLines::Put(const void* data, int64_t count) {
  if (!output.HasFile()) return false;
  if (output.Write(data, count) == count) return true;
  if (!writeFailed_) report_->DumpFileTrouble(DumpTrouble::kCannotWrite, path_.Text());
  writeFailed_ = true;
  return false;
}
