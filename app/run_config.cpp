// RunConfig defaults (see run_config.h).
#include "app/run_config.h"

#include <algorithm>
#include <thread>

const char kDefaultCollectionFolder[] = "Collections";
const char kNoCollectionFolder[] = "!";
const char kStandardOutputName[] = "-";
const int kMaxThreads = 256;

namespace {

// The machine's cores; 1 when it does not tell.
int MachineThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::min<unsigned>(std::max(cores, 1u), kMaxThreads));
}

}  // namespace

RunConfig::RunConfig() : collectionFolder(kDefaultCollectionFolder), threads(MachineThreads()) {}
