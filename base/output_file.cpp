// Creating an output file or taking over an empty one (see output_file.h).
#include "base/output_file.h"

#include <cstdint>

namespace {

constexpr uint32_t kCreateMode = OpenWrite | OpenWidePath | ShareNone | CreateNew;
constexpr uint32_t kProbeMode =
    OpenRead | OpenWidePath | ShareAll | OpenExisting | OpenNonBlocking;
constexpr uint32_t kReuseMode = OpenWrite | OpenWidePath | ShareNone | OpenExisting;

}  // namespace

OutputOpening OpenOutputFile(const char* path, VFileStream* output) {
  if (output->Open(path, kCreateMode)) return OutputOpening::kOpened;
  if (!output->Open(path, kProbeMode)) return OutputOpening::kCannotCreate;
  int64_t size = output->GetSize();
  output->Close();
  if (size > 0) return OutputOpening::kNotEmpty;
  // Opening without waiting fails at once on a FIFO that nobody reads. When
  // it succeeds, that descriptor holds the reader while the file is opened
  // again for ordinary writes, which then wait for a slow reader instead of
  // failing when the pipe is full.
  VFileStream claim;
  if (!claim.Open(path, kReuseMode | OpenNonBlocking) || !output->Open(path, kReuseMode)) {
    return OutputOpening::kCannotCreate;
  }
  return OutputOpening::kOpened;
}
