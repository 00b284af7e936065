// A file's index section written and read back: the facts of the reading,
// slots without a level, levels too large or without a man (facts only),
// levels with one examination and with the man-ignored one too; and every
// section cut short refused, whole or slot by slot.
#include "search/index_section.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives exam an owned packed buffer with the listed bytes and a fixed 4 by 3 normal size; only the
// bytes and the man position vary between callers.
void SetForm(Examination* exam, std::initializer_list<uint8_t> bytes, int32_t manPos) {
  exam->form.packedSize = static_cast<int32_t>(bytes.size());
  exam->form.packed.reset(new uint8_t[bytes.size() + 1]);
  std::copy(bytes.begin(), bytes.end(), exam->form.packed.get());
  exam->form.normWidth = 4;
  exam->form.normHeight = 3;
  exam->form.normManPos = manPos;
}

// Five slots, one of each kind the section tells apart: empty (0), too large (1), without a man
// (2), admitted with one examination (3) and admitted with the man-less one too (4).
PreparedFile SampleFile() {
  PreparedFile file;
  file.opened = true;
  file.binaryLine = 17;
  file.binaryMask = 0x80000001u;
  // Slot 0 stays default, so present is false and only its present byte is written.
  file.levels.resize(5);
  // Slot 0 holds no level.
  PreparedLevel& large = file.levels[1];
  large.present = true;
  large.level.tooLarge = true;
  // A too large level keeps its size among the stored facts, though no examination is written for
  // it.
  large.level.rows = 5000;
  large.level.columns = 4000;
  PreparedLevel& noMan = file.levels[2];
  noMan.present = true;
  noMan.level.title.Assign("no man");
  PreparedLevel& plain = file.levels[3];
  plain.present = true;
  plain.level.hasMan = true;
  plain.level.firstLine = 30;
  plain.level.lastLine = 36;
  plain.level.hasIdentity = true;
  plain.level.identity = "0123456789ABCDEF";
  plain.exam.boxCount = 3;
  plain.exam.targetCount = 4;
  plain.exam.freeBoxCount = 2;
  plain.exam.notClosed = true;
  SetForm(&plain.exam, {0x01, 0xFF, 0x80}, 5);
  PreparedLevel& manless = file.levels[4];
  manless.present = true;
  manless.level.hasMan = true;
  manless.exam.manMoved = true;
  SetForm(&manless.exam, {0x10}, 2);
  manless.manlessExamined = true;
  manless.manless.freeBoxCount = 1;
  SetForm(&manless.manless, {0x20, 0x21}, -1);
  return file;
}

// read's packed bytes are those borrowed from the section.
void ExpectSameExamination(const Examination& read, const uint8_t* readPacked,
                           const Examination& written) {
  // ReadExamination resets the owned buffer, so the read form is compared through the borrowed
  // pointer by building views over both forms.
  EXPECT_EQ(read.form.packed, nullptr);
  const CanonicalFormView readForm{readPacked, read.form.packedSize, read.form.normWidth,
                                   read.form.normHeight, read.form.normManPos};
  const CanonicalFormView writtenForm{written.form.packed.get(), written.form.packedSize,
                                      written.form.normWidth, written.form.normHeight,
                                      written.form.normManPos};
  EXPECT_EQ(CompareCanonicalForms(readForm, writtenForm), 0);
  EXPECT_EQ(read.form.normManPos, written.form.normManPos);
  EXPECT_EQ(read.boxCount, written.boxCount);
  EXPECT_EQ(read.targetCount, written.targetCount);
  EXPECT_EQ(read.freeBoxCount, written.freeBoxCount);
  EXPECT_EQ(read.notClosed, written.notClosed);
  EXPECT_EQ(read.manMoved, written.manMoved);
}

// The returned pointer is valid only while bytes lives, and so are any packed pointers read from
// it.
const uint8_t* Data(const std::string& bytes) {
  return reinterpret_cast<const uint8_t*>(bytes.data());
}

TEST(IndexSectionTest, WrittenAndReadBackWhole) {
  const PreparedFile written = SampleFile();
  const std::string section = EncodePreparedFile(written);
  PreparedFile read;
  // section lives through the whole test, so the borrowed storedPacked pointers stay valid while
  // they are compared.
  ASSERT_TRUE(DecodePreparedFile(Data(section), section.size(), &read));
  EXPECT_TRUE(read.opened);
  EXPECT_FALSE(read.skipped);
  EXPECT_EQ(read.binaryLine, 17);
  EXPECT_EQ(read.binaryMask, 0x80000001u);
  // A decoded file has only facts and examinations, no collection.
  EXPECT_EQ(read.collection, nullptr);
  ASSERT_EQ(read.levels.size(), written.levels.size());
  for (size_t i = 0; i < read.levels.size(); ++i) {
    SCOPED_TRACE(i);
    const PreparedLevel& got = read.levels[i];
    const PreparedLevel& want = written.levels[i];
    EXPECT_EQ(got.present, want.present);
    EXPECT_EQ(got.level.tooLarge, want.level.tooLarge);
    EXPECT_EQ(got.level.hasMan, want.level.hasMan);
    EXPECT_EQ(got.level.rows, want.level.rows);
    EXPECT_EQ(got.level.firstLine, want.level.firstLine);
    EXPECT_TRUE(got.level.title.Equals(want.level.title));
    EXPECT_EQ(got.level.identity, want.level.identity);
    EXPECT_EQ(got.manlessExamined, want.manlessExamined);
    // Same test as Admitted in the writer: other levels have no examinations to compare.
    if (!want.level.hasMan || want.level.tooLarge) continue;
    ExpectSameExamination(got.exam, got.storedPacked, want.exam);
    if (want.manlessExamined) {
      ExpectSameExamination(got.manless, got.storedManlessPacked, want.manless);
    }
  }
}

TEST(IndexSectionTest, ASectionCutShortIsRefused) {
  const std::string section = EncodePreparedFile(SampleFile());
  // Every proper prefix must fail; a cut exactly at a slot boundary still fails because Begin's
  // count asks for slots that are not there.
  for (size_t cut = 0; cut < section.size(); ++cut) {
    PreparedFile read;
    EXPECT_FALSE(DecodePreparedFile(Data(section), cut, &read)) << cut;
  }
  // One extra byte fails through AtEnd.
  const std::string longer = section + '\0';
  PreparedFile read;
  EXPECT_FALSE(DecodePreparedFile(Data(longer), longer.size(), &read));
}

// The run reads a file's slots one over the other into one PreparedLevel:
// nothing of a slot may stay for the next (the man-ignored examination,
// an identity, a title), whatever order the kinds of slot come in.
TEST(IndexSectionTest, EachSlotReadOverTheLastHasOnlyItsOwn) {
  PreparedFile sample = SampleFile();
  PreparedFile written;
  written.opened = true;
  std::vector<PreparedLevel>& levels = sample.levels;
  // The order puts each kind of slot after others, such as the man-less slot 4 before plain slot 3
  // and before too large slot 1, so a man-less examination or pointer left from the slot before
  // would show.
  for (size_t from : {4, 3, 2, 0, 4, 1, 3}) {
    written.levels.emplace_back();
    PreparedLevel& level = written.levels.back();
    level.present = levels[from].present;
    level.level = levels[from].level;
    level.exam.boxCount = levels[from].exam.boxCount;
    if (levels[from].exam.form.packed != nullptr) {
      // The source slot's index is in the packed bytes, so a form left from the previous slot
      // would not compare equal.
      SetForm(&level.exam, {0x31, static_cast<uint8_t>(from)}, levels[from].exam.form.normManPos);
    }
    level.manlessExamined = levels[from].manlessExamined;
    if (level.manlessExamined) SetForm(&level.manless, {0x42}, -1);
  }
  const std::string section = EncodePreparedFile(written);
  SectionReader reader(Data(section), section.size());
  PreparedFile file;
  uint32_t slots = 0;
  ASSERT_TRUE(reader.Begin(&file, &slots));
  ASSERT_EQ(slots, written.levels.size());
  // One PreparedLevel serves all slots, as the run reads them.
  PreparedLevel got;
  for (const PreparedLevel& want : written.levels) {
    // Traces the slot index, taken from the pointer difference.
    SCOPED_TRACE(&want - written.levels.data());
    ASSERT_TRUE(reader.Next(&got));
    EXPECT_EQ(got.present, want.present);
    if (!want.present) continue;
    EXPECT_TRUE(got.level.title.Equals(want.level.title));
    EXPECT_EQ(got.level.identity, want.level.identity);
    EXPECT_EQ(got.level.tooLarge, want.level.tooLarge);
    EXPECT_EQ(got.manlessExamined, want.manlessExamined);
    // Checks that Next clears the borrowed man-less pointer for slots without that examination.
    EXPECT_EQ(got.storedManlessPacked != nullptr, want.manlessExamined);
    if (!want.level.hasMan || want.level.tooLarge) continue;
    ExpectSameExamination(got.exam, got.storedPacked, want.exam);
    if (want.manlessExamined) {
      ExpectSameExamination(got.manless, got.storedManlessPacked, want.manless);
    }
  }
  EXPECT_TRUE(reader.AtEnd());
}

// A skipped file keeps its facts and has no slots.
TEST(IndexSectionTest, SkippedFile) {
  PreparedFile skipped;
  skipped.opened = true;
  skipped.skipped = true;
  skipped.binaryLine = 3;
  skipped.binaryMask = 1u << 7;
  const std::string section = EncodePreparedFile(skipped);
  SectionReader reader(Data(section), section.size());
  PreparedFile read;
  // Set to a value other than 0 so the check shows Begin writes it.
  uint32_t slots = 99;
  ASSERT_TRUE(reader.Begin(&read, &slots));
  EXPECT_TRUE(read.skipped);
  EXPECT_EQ(read.binaryLine, 3);
  EXPECT_EQ(read.binaryMask, 1u << 7);
  EXPECT_EQ(slots, 0u);
  // A slot count of 0 means the section ends right after it.
  EXPECT_TRUE(reader.AtEnd());
}

}  // namespace
