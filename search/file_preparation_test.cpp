// Tests of PrepareFile: which level slots are examined (admitted levels
// only), when the man-ignored examination is made (-m asked for and the man
// moved), that the geometry options of the preparation are the ones used,
// the files that give no levels to examine (missing, binary), and a level
// source other than the files on disk.
#include "search/file_preparation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level_builder.h"
#include "tests/level_texts.h"
#include "tests/test_support.h"

namespace {

using test_support::ScratchFolder;
using test_support::WriteFile;

using level_texts::kManInPocket;
using level_texts::kRoom;

const char kNoMan[] =
    "#####\n"
    "# $.#\n"
    "#####\n";

// What was prepared for one slot: '-' not examined, 'e' examined, 'm'
// examined and examined again without the man.
std::string Slots(const PreparedFile& file) {
  std::string slots;
  for (const PreparedLevel& level : file.levels) {
    // An examined level has its canonical form; a slot left alone has none.
    slots += level.exam.form.packed == nullptr ? '-' : level.manlessExamined ? 'm' : 'e';
  }
  return slots;
}

class FilePreparationTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    WriteFile(scratch_.File(name), text);
    return scratch_.File(name);
  }

  ScratchFolder scratch_;
  GeometryWorkspace workspace_;
};

TEST_F(FilePreparationTest, AdmittedLevelsAreExaminedTheManlessOnesOnlyWhenAskedAndMoved) {
  const std::string path =
      Write("levels.txt", std::string(kRoom) + "\n" + kNoMan + "\n" + kManInPocket);
  const struct {
    bool manlessToo;
    const char* slots;
  } cases[] = {{false, "e-e"}, {true, "e-m"}};
  for (const auto& c : cases) {
    Preparation preparation;
    preparation.manlessToo = c.manlessToo;
    const PreparedFile file = PrepareFile(path, preparation, &workspace_);
    ASSERT_TRUE(file.opened);
    ASSERT_EQ(file.collection->levels.Count(), 3u);
    EXPECT_EQ(Slots(file), c.slots) << "manlessToo " << c.manlessToo;
    EXPECT_TRUE(file.levels[2].exam.manMoved);
    EXPECT_FALSE(file.levels[0].exam.manMoved);
    if (c.manlessToo) {
      EXPECT_EQ(file.levels[2].manless.form.normManPos, -1);
    }
  }
}

// The examinations are those of the level in its own slot, with the
// preparation's options: the pictures asked for are there.
TEST_F(FilePreparationTest, EachSlotHoldsItsOwnLevelsExaminationWithTheGivenOptions) {
  const std::string path = Write("levels.txt", std::string(kManInPocket) + "\n" + kRoom);
  Preparation preparation;
  preparation.geometry.cleanedPrint = Picture::kPlain;
  const PreparedFile file = PrepareFile(path, preparation, &workspace_);
  ASSERT_EQ(Slots(file), "ee");
  for (uint32_t i = 0; i < 2; ++i) {
    const Examination direct =
        Examine(*file.collection->LevelAt(i), preparation.geometry, false, &workspace_);
    EXPECT_EQ(file.levels[i].exam.pictures, direct.pictures) << i;
    EXPECT_EQ(file.levels[i].exam.boxCount, direct.boxCount) << i;
    EXPECT_EQ(file.levels[i].exam.form.normWidth, direct.form.normWidth) << i;
  }
  EXPECT_NE(file.levels[0].exam.pictures, "") << "cleaning filled the pocket";
  EXPECT_EQ(file.levels[1].exam.pictures, "") << "nothing to clean";
}

TEST_F(FilePreparationTest, FilesWithoutLevelsToExamine) {
  const std::string binary = Write("binary.txt", std::string(kRoom) + "\n" +
                                                     std::string(12, '\0') + "\n\n" + kNoMan);
  PreparedFile file = PrepareFile(scratch_.File("missing.txt"), Preparation(), &workspace_);
  EXPECT_FALSE(file.opened);
  EXPECT_EQ(file.collection, nullptr);

  file = PrepareFile(binary, Preparation(), &workspace_);
  ASSERT_TRUE(file.opened);
  EXPECT_TRUE(file.collection->skipped);
  EXPECT_TRUE(file.levels.empty()) << "a skipped file's levels are not examined";
}

// A source of levels held in memory: a path names a list of levels, each
// given by its rows; the text of a level is its rows and the kind asked for.
class MemorySource : public LevelSource {
 public:
  SourceReading Read(const std::string& path, DumpText texts) const override {
    SourceReading reading;
    asked.push_back(path);
    if (path != "memory:two") return reading;
    reading.opened = true;
    reading.collection.reset(new c_SokobanCollection);
    auto made = std::make_shared<LevelTexts>();
    const std::vector<std::vector<const char*>> levels = {{"#####", "# $.#", "#####"},
                                                          {"#####", "#@$.#", "#####"}};
    for (const auto& rows : levels) {
      std::vector<VString> lines(rows.begin(), rows.end());
      c_SokobanLevel* level = BuildLevel(lines.data(), lines.size(),
                                         static_cast<int>(made->size()) + 1);
      reading.collection->levels.Add(level);
      made->push_back(std::string(rows[1]) + " kind " +
                      std::to_string(static_cast<int>(texts)) + "\n");
    }
    if (texts != DumpText::kNone) reading.texts = made;
    return reading;
  }
  mutable std::vector<std::string> asked;
};

TEST_F(FilePreparationTest, LevelsComeFromTheSourceOfThePreparation) {
  MemorySource source;
  Preparation preparation;
  preparation.source = &source;
  preparation.dumpText = DumpText::kPreceding;
  PreparedFile file = PrepareFile("memory:two", preparation, &workspace_);
  ASSERT_TRUE(file.opened);
  EXPECT_EQ(Slots(file), "-e") << "the first level has no man";
  ASSERT_NE(file.texts, nullptr);
  EXPECT_EQ(*file.texts, (LevelTexts{"# $.# kind 2\n", "#@$.# kind 2\n"}));

  preparation.dumpText = DumpText::kNone;
  file = PrepareFile("memory:two", preparation, &workspace_);
  EXPECT_EQ(Slots(file), "-e");
  EXPECT_EQ(file.texts, nullptr);

  file = PrepareFile("memory:none", preparation, &workspace_);
  EXPECT_FALSE(file.opened);
  EXPECT_EQ(source.asked, (std::vector<std::string>{"memory:two", "memory:two", "memory:none"}));
}

}  // namespace
