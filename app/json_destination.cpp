// Standard output or a new or empty file for the JSON report (see
// json_destination.h).
#include "app/json_destination.h"

#include <cstdio>
#include <cstring>

#include "app/run_config.h"
#include "search/dump_lines.h"

// The standard-output case opens nothing, so file_ keeps no file and FileIdentity gives a default
// identity; troubles_ is stored first either way because Flush reports write failures through it.
bool JsonDestination::Open(const char* name, RunReport* troubles) {
  troubles_ = troubles;
  if (strcmp(name, kStandardOutputName) == 0) {
    toStandardOutput_ = true;
    return true;
  }
  path_ = name;
  return OpenOutputFileSaying(name, &file_, troubles);
}

void JsonDestination::WriteLine(const std::string& line) {
  if (toStandardOutput_) {
    fwrite(line.data(), 1, line.size(), stdout);
    fputc('\n', stdout);
    return;
  }
  // A file's lines gather with their newline until they reach kBlockSize; an 8-byte line followed
  // by a 65537-byte one crosses 65536 and both go out in one write.
  pending_ += line;
  pending_ += '\n';
  if (pending_.size() >= kBlockSize) Flush();
}

void JsonDestination::Flush() {
  if (toStandardOutput_) {
    fflush(stdout);
    return;
  }
  if (pending_.empty() || !file_.HasFile()) return;
  const int64_t size = static_cast<int64_t>(pending_.size());
  // writeFailed_ gates only the message: later blocks are still attempted, and the gathered text
  // is cleared whether or not the write succeeded.
  if (file_.Write(pending_.data(), size) != size && !writeFailed_) {
    writeFailed_ = true;
    troubles_->DumpFileTrouble(DumpTrouble::kCannotWrite, path_.c_str());
  }
  pending_.clear();
}

platform::FileIdentity JsonDestination::FileIdentity() const {
  if (!file_.HasFile()) return platform::FileIdentity();
  return platform::IdentityOf(file_.handle);
}
