// RunConfig defaults (see run_config.h).
#include "app/run_config.h"

const char kDefaultCollectionFolder[] = "Collections";
const char kNoCollectionFolder[] = "!";

RunConfig::RunConfig() : collectionFolder(kDefaultCollectionFolder) {}
