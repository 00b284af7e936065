// A new or empty file, or standard output, for one of the run's outputs
// (see output_destination.h).
#include "search/output_destination.h"

#include <cstdio>

#include "base/output_file.h"

bool OutputDestination::OpenFile(const char* path, RunReport* troubles) {
  troubles_ = troubles;
  path_ = path;
  switch (OpenOutputFile(path, &file_)) {
    case OutputOpening::kOpened:
      return true;
    case OutputOpening::kCannotCreate:
      troubles->DumpFileTrouble(DumpTrouble::kCannotCreate, path);
      break;
    case OutputOpening::kNotEmpty:
      troubles->DumpFileTrouble(DumpTrouble::kNotEmpty, path);
      break;
  }
  return false;
}

void OutputDestination::OpenStandardOutput(RunReport* troubles) {
  troubles_ = troubles;
  path_ = kStandardOutputPath;
  toStandardOutput_ = true;
}

// The lines gathered go first.
bool OutputDestination::Write(const void* data, int64_t count) {
  WritePending();
  return WriteOut(data, count);
}

bool OutputDestination::WritePending() {
  if (pending_.empty()) return true;
  const bool written = WriteOut(pending_.data(), static_cast<int64_t>(pending_.size()));
  pending_.clear();
  return written;
}

// Standard output fails in stdio's buffer or when that is emptied, also by
// others (the text report empties it before its messages): its error mark
// tells.
bool OutputDestination::WriteOut(const void* data, int64_t count) {
  bool written = false;
  if (toStandardOutput_) {
    written = fwrite(data, 1, static_cast<size_t>(count), stdout) == static_cast<size_t>(count) &&
              !ferror(stdout);
  } else if (file_.HasFile()) {
    written = file_.Write(data, count) == count;
  } else {
    return false;
  }
  if (!written) Failed();
  return written;
}

void OutputDestination::Failed() {
  if (!writeFailed_) troubles_->DumpFileTrouble(DumpTrouble::kCannotWrite, path_.c_str());
  writeFailed_ = true;
}

// Standard output gathers in stdio's buffer, which the text report empties
// before it writes to standard error, so that a log of both keeps its order.
void OutputDestination::WriteLine(const std::string& line) {
  if (toStandardOutput_) {
    WriteOut(line.data(), static_cast<int64_t>(line.size()));
    WriteOut("\n", 1);
    return;
  }
  pending_ += line;
  pending_ += '\n';
  if (pending_.size() >= kBlockSize) WritePending();
}

void OutputDestination::Flush() {
  WritePending();
  if (toStandardOutput_ && (fflush(stdout) != 0 || ferror(stdout))) Failed();
}

platform::FileIdentity OutputDestination::FileIdentity() const {
  if (!file_.HasFile()) return platform::FileIdentity();
  return platform::IdentityOf(file_.handle);
}
