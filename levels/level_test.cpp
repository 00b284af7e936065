// Destruction of the level and collection records.
#include "levels/level.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Appends its id to the shared vector when destroyed, so the test sees which slots the collection
// deletes and in what order.
class RecordedLevel : public c_SokobaseLevel {
 public:
  RecordedLevel(int id, std::vector<int>* deleted) : id_(id), deleted_(deleted) {}
  ~RecordedLevel() override { deleted_->push_back(id_); }

 private:
  int id_;
  std::vector<int>* deleted_;
};

// Slot 1 holds null and is skipped; the three levels are deleted from the last slot back, so
// leaving the block gives 4, 3, 1.
TEST(CollectionRecord, DeletesLevelsLastFirstAndPassesOverNullSlots) {
  std::vector<int> deleted;
  {
    c_SokobanCollection collection;
    collection.levels.Add(new RecordedLevel(1, &deleted));
    collection.levels.Add(nullptr);
    collection.levels.Add(new RecordedLevel(3, &deleted));
    collection.levels.Add(new RecordedLevel(4, &deleted));
    EXPECT_EQ(collection.LevelAt(0), nullptr) << "not a c_SokobanLevel";
    EXPECT_EQ(collection.LevelAt(1), nullptr);
    EXPECT_EQ(collection.LevelAt(9), nullptr);
  }
  EXPECT_EQ(deleted, (std::vector<int>{4, 3, 1}));
}

TEST(CollectionRecord, OwnsGridsAndStrings) {
  // Run under the leak checker: everything a level holds goes with it.
  c_SokobanCollection collection;
  collection.author.Assign("Header");
  collection.path.Assign("/some/file.txt");
  for (int i = 0; i < 3; ++i) {
    c_SokobanLevel* level = new c_SokobanLevel();
    level->grid = static_cast<uint8_t*>(malloc(12));
    level->author = collection.author;
    level->title.Assign("T");
    collection.levels.Add(level);
  }
  // Four references to one string: the collection's own author plus the three levels that share it
  // by assignment instead of each holding a separate Assign.
  EXPECT_EQ(collection.author.References(), 4);
}

}  // namespace
