// Destruction of the level and collection records (see level.h).
#include "levels/level.h"

#include <cstdlib>

c_SokobanLevel::~c_SokobanLevel() {
  free(packed);
  packed = nullptr;
  title.Release();
  author.Release();
  free(grid);
  grid = nullptr;
}

c_SokobanCollection::~c_SokobanCollection() {
  levels.Clear();  // owning: last first, each slot nulled
  path.Release();
  title.Release();
  author.Release();
}
