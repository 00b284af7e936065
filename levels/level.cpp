// Destruction of the level record (see level.h).
#include "levels/level.h"

#include <cstdlib>

c_SokobanLevel::~c_SokobanLevel() {
  free(grid);
}
