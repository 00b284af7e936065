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
  // Opening without waiting fails at once on a FIFO that nobody reads; once
  // open, writes wait for a slow reader instead of failing when the pipe is
  // full. It is opened once: on Windows, whose opens without sharing refuse
  // a second one.
  if (!output->Open(path, kReuseMode | OpenNonBlocking)) return OutputOpening::kCannotCreate;
  return OutputOpening::kOpened;
}
