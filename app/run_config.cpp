// RunConfig defaults (see run_config.h).
#include "app/run_config.h"

const char kDefaultCollectionFolder[] = "Collections";
const char kNoCollectionFolder[] = "!";
const char kStandardOutputName[] = "-";

RunConfig::RunConfig() : collectionFolder(kDefaultCollectionFolder) {}
