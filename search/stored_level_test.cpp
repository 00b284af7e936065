// Stored levels and entries written and read back: every field whole, the
// packed bytes borrowed from what was read, the worked example of the
// header, and records cut short or with an impossible size refused.
#include "search/stored_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/drawn_levels.h"

namespace {

// kPacked is static, so the form's pointer stays good after the function returns.
StoredEntry WorkedEntry() {
  static const uint8_t kPacked[] = {0x41, 0x42};
  StoredEntry entry;
  entry.form.packed = kPacked;
  entry.form.packedSize = 2;
  entry.form.normWidth = 2;
  entry.form.normHeight = 1;
  entry.form.normManPos = 1;
  entry.firstLine = 3;
  entry.lastLine = 4;
  entry.freeBoxCount = 0;
  entry.levelNumber = 2;
  return entry;
}

// Each byte becomes two lowercase digits, high half first (0x41 gives "41"), so the bytes written
// compare as text with the header's example.
std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

const uint8_t* Data(const std::string& bytes) {
  return reinterpret_cast<const uint8_t*>(bytes.data());
}

// The i32 fields come least significant byte first, so packedSize 2 is 02000000, and the form's
// 4142 sits between normManPos and firstLine.
TEST(StoredEntryTest, TheWorkedExampleOfTheHeader) {
  std::string bytes;
  ByteWriter out(&bytes);
  WriteStoredEntry(WorkedEntry(), &out);
  EXPECT_EQ(Hex(bytes),
            "02000000020000000100000001000000414203000000040000000000000002000000");
}

TEST(StoredEntryTest, WrittenAndReadBackWhole) {
  // A default-built entry, the worked one, and manless, whose height of 40000, level of 70000 and
  // lines above 1 << 30 need all four bytes of each i32 to come back.
  std::vector<StoredEntry> entries = {WorkedEntry(), StoredEntry()};
  static const uint8_t kLarge[] = {0xFF, 0x00, 0x80, 0x7F, 0x01};
  StoredEntry manless;
  manless.form.packed = kLarge;
  manless.form.packedSize = 5;
  manless.form.normWidth = 17;
  manless.form.normHeight = 40000;
  manless.form.normManPos = -1;  // man ignored
  manless.firstLine = 1 << 30;
  manless.lastLine = (1 << 30) + 9;
  manless.freeBoxCount = 12;
  manless.levelNumber = 70000;
  entries.push_back(manless);
  SourceFile file;
  // Only the first entry has a file; every entry reads back with none, since the file is not part
  // of the record.
  entries[0].file = &file;  // not written: read back without one

  std::string bytes;
  ByteWriter out(&bytes);
  for (const StoredEntry& entry : entries) WriteStoredEntry(entry, &out);
  // One reader over the three records in a row: each read must end where the next record begins,
  // and Left() of 0 at the end shows nothing is left over.
  ByteReader in(Data(bytes), bytes.size());
  for (const StoredEntry& written : entries) {
    StoredEntry read;
    ASSERT_TRUE(ReadStoredEntry(&in, &read));
    EXPECT_EQ(read.file, nullptr);
    EXPECT_EQ(CompareCanonicalForms(read.form, written.form), 0);
    EXPECT_EQ(read.form.normManPos, written.form.normManPos);
    EXPECT_EQ(read.firstLine, written.firstLine);
    EXPECT_EQ(read.lastLine, written.lastLine);
    EXPECT_EQ(read.freeBoxCount, written.freeBoxCount);
    EXPECT_EQ(read.levelNumber, written.levelNumber);
    // Only a non-empty form has a pointer to check; it must lie inside the bytes the reader was
    // given.
    if (read.form.packedSize > 0) {
      // Borrowed from the bytes read, not copied.
      EXPECT_GE(read.form.packed, Data(bytes));
      EXPECT_LT(read.form.packed, Data(bytes) + bytes.size());
    }
  }
  EXPECT_EQ(in.Left(), 0u);
}

TEST(StoredEntryTest, ACutOrImpossibleRecordIsRefused) {
  std::string bytes;
  ByteWriter out(&bytes);
  WriteStoredEntry(WorkedEntry(), &out);
  // Every prefix shorter than the whole record, from no bytes up, must be refused, wherever the
  // cut falls in a field.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    ByteReader in(Data(bytes), cut);
    StoredEntry read;
    EXPECT_FALSE(ReadStoredEntry(&in, &read)) << cut;
  }
  std::string negative = bytes;
  // Byte 3 is the top byte of the packedSize field, so 0x80 there sets its sign bit and the size
  // reads as negative.
  negative[3] = static_cast<char>(0x80);  // packed size below 0
  ByteReader in(Data(negative), negative.size());
  StoredEntry read;
  EXPECT_FALSE(ReadStoredEntry(&in, &read));
}

// The facts are those of the level as read: the frame the reader adds is not
// counted, and the identity is worked out only when asked for.
TEST(StoredLevelTest, FactsOfTheLevelAsRead) {
  // StoredLevelOf takes off the frame added when the level is read, giving back the drawn 4 by 5.
  auto level = drawn::Level({"#####", "#@$.#", "#   #", "#####"}, 7);
  level->title.Assign("Room");
  level->author.Assign("Ann");
  const StoredLevel plain = StoredLevelOf(*level, false);
  EXPECT_EQ(plain.rows, 4);
  EXPECT_EQ(plain.columns, 5);
  EXPECT_EQ(plain.firstLine, level->firstLine);
  EXPECT_EQ(plain.lastLine, level->lastLine);
  EXPECT_TRUE(plain.hasMan);
  EXPECT_FALSE(plain.tooLarge);
  EXPECT_STREQ(plain.title.Text(), "Room");
  EXPECT_STREQ(plain.author.Text(), "Ann");
  EXPECT_FALSE(plain.hasIdentity);
  EXPECT_TRUE(plain.identity.empty());
  const StoredLevel identified = StoredLevelOf(*level, true);
  EXPECT_TRUE(identified.hasIdentity);
  EXPECT_EQ(identified.identity.size(), 16u);
  // A drawing without a man gives hasMan false.
  EXPECT_FALSE(StoredLevelOf(*drawn::Level({"#####", "#$. #", "#####"}), false).hasMan);
}

TEST(StoredLevelTest, WrittenAndReadBackWhole) {
  StoredLevel written;
  written.firstLine = 12;
  written.lastLine = 20;
  written.rows = 7;
  written.columns = 9;
  written.hasMan = true;
  written.hasIdentity = true;
  // A quote, a tab, a control byte and a high byte in the title, and a nul inside the author's 10
  // bytes, must come back byte for byte and at full length.
  written.title.Assign("A \"title\"\twith\x01 bytes \xE9");
  written.author.Assign(std::string("nul\0inside", 10).c_str(), 10);
  written.identity = "802053E5FB84E767";
  // A too-large level with every other field left default: flags byte 1 and three empty texts.
  StoredLevel large;
  large.tooLarge = true;
  large.rows = 300;
  large.columns = 2000;

  std::string bytes;
  ByteWriter out(&bytes);
  WriteStoredLevel(written, &out);
  WriteStoredLevel(large, &out);
  ByteReader in(Data(bytes), bytes.size());
  StoredLevel read;
  ASSERT_TRUE(ReadStoredLevel(&in, &read));
  EXPECT_EQ(read.firstLine, 12);
  EXPECT_EQ(read.lastLine, 20);
  EXPECT_EQ(read.rows, 7);
  EXPECT_EQ(read.columns, 9);
  EXPECT_TRUE(read.hasMan);
  EXPECT_FALSE(read.tooLarge);
  EXPECT_TRUE(read.hasIdentity);
  EXPECT_TRUE(read.title.Equals(written.title));
  EXPECT_EQ(read.author.Length(), 10u);
  EXPECT_TRUE(read.author.Equals(written.author));
  EXPECT_EQ(read.identity, written.identity);
  StoredLevel second;
  ASSERT_TRUE(ReadStoredLevel(&in, &second));
  EXPECT_TRUE(second.tooLarge);
  EXPECT_FALSE(second.hasMan);
  EXPECT_FALSE(second.hasIdentity);
  EXPECT_TRUE(second.title.IsEmpty());
  EXPECT_EQ(second.columns, 2000);
  EXPECT_EQ(in.Left(), 0u);

  // The first record, with its texts, is longer than the second, so every cut below half the total
  // falls inside it and must be refused.
  for (size_t cut = 0; cut < bytes.size() / 2; ++cut) {
    ByteReader short_in(Data(bytes), cut);
    StoredLevel partial;
    EXPECT_FALSE(ReadStoredLevel(&short_in, &partial)) << cut;
  }
}

}  // namespace
