// The level file source: the levels of a text file and, for each, the text
// a dump copies, cut from the lines read, in every kind and every encoding;
// and the cutting of FileLines by itself.
#include "levels/level_source.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "levels/file_lines.h"
#include "tests/test_support.h"

namespace {

// A header, two levels and the lines between and after them.
const char kFile[] =
    "Title: The Collection\n"  // 1
    "\n"                       // 2
    "#####\n"                  // 3
    "#@$.#\n"                  // 4
    "#####\n"                  // 5
    "Title: First\n"           // 6
    "\n"                       // 7
    "######\n"                 // 8
    "#.$@ #\n"                 // 9
    "######\n"                 // 10
    "Title: Second\n";         // 11

const std::string kHeader = "Title: The Collection\n\n";
const std::string kFirst = "#####\n#@$.#\n#####\n";
const std::string kAfterFirst = "Title: First\n\n";
const std::string kSecond = "######\n#.$@ #\n######\n";
const std::string kAfterSecond = "Title: Second\n";

// The text of each form of kFile in another encoding or with other line
// ends: the texts hold UTF-8 and '\n' whatever the file used.
std::vector<std::pair<std::string, std::string>> Forms() {
  const std::string text = kFile;
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::vector<std::pair<std::string, std::string>> forms = {
      {"LF", text},
      {"CR LF", crlf},
      {"no final line end", text.substr(0, text.size() - 1)},
      {"UTF-8 mark", "\xEF\xBB\xBF" + text},
  };
  for (bool bigEndian : {false, true}) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : crlf) bytes += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
    forms.push_back({bigEndian ? "UTF-16 BE" : "UTF-16 LE", bytes});
  }
  return forms;
}

TEST(LevelFileSourceTest, GivesTheTextOfTheKindAskedForInEveryEncoding) {
  struct Case {
    DumpText kind;
    LevelTexts texts;
  } cases[] = {
      {DumpText::kFollowing, {kFirst + kAfterFirst, kSecond + kAfterSecond}},
      {DumpText::kPreceding, {kHeader + kFirst, kAfterFirst + kSecond + kAfterSecond}},
      {DumpText::kOwn, {kFirst, kSecond}},
  };
  test_support::ScratchFolder folder;
  for (const auto& form : Forms()) {
    SCOPED_TRACE(form.first);
    const std::string path = folder.File("levels.txt");
    test_support::WriteFile(path, form.second);
    for (const Case& c : cases) {
      SourceReading reading = LevelFileSource().Read(path, c.kind);
      ASSERT_TRUE(reading.opened);
      ASSERT_EQ(reading.collection->levels.Count(), 2u);
      ASSERT_NE(reading.texts, nullptr);
      EXPECT_EQ(*reading.texts, c.texts) << static_cast<int>(c.kind);
    }
  }
}

TEST(LevelFileSourceTest, NoTextsWithoutADumpAndNothingForAMissingFile) {
  test_support::ScratchFolder folder;
  const std::string path = folder.File("levels.txt");
  test_support::WriteFile(path, kFile);
  SourceReading reading = LevelFileSource().Read(path, DumpText::kNone);
  ASSERT_TRUE(reading.opened);
  EXPECT_EQ(reading.collection->levels.Count(), 2u);
  EXPECT_EQ(reading.texts, nullptr);

  reading = LevelFileSource().Read(folder.File("missing.txt"), DumpText::kFollowing);
  EXPECT_FALSE(reading.opened);
  EXPECT_EQ(reading.collection, nullptr);
  EXPECT_EQ(reading.texts, nullptr);
}

// A single level takes the whole file for the text around it; tabs are
// expanded as the reader expands them.
TEST(LevelFileSourceTest, ASingleLevelTakesTheWholeFile) {
  test_support::ScratchFolder folder;
  const std::string path = folder.File("one.txt");
  test_support::WriteFile(path, "Title: x\n#####\n#@$.#\n#####\n\tend\n");
  for (DumpText kind : {DumpText::kFollowing, DumpText::kPreceding}) {
    SourceReading reading = LevelFileSource().Read(path, kind);
    ASSERT_NE(reading.texts, nullptr);
    EXPECT_EQ(*reading.texts, LevelTexts{"Title: x\n#####\n#@$.#\n#####\n        end\n"});
  }
}

TEST(FileLinesTest, TextOfARangeIsClippedToTheFile) {
  FileLines lines;
  for (const char* line : {"1", "", "3", "4"}) lines.Add(line, strlen(line));
  struct Case {
    int32_t first;
    int32_t last;
    std::string text;
  } cases[] = {
      {1, -1, "1\n\n3\n4\n"}, {0, -1, "1\n\n3\n4\n"}, {2, 3, "\n3\n"}, {4, 4, "4\n"},
      {3, 9, "3\n4\n"},       {5, -1, ""},           {7, 9, ""},     {3, 2, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lines.Text(c.first, c.last), c.text) << c.first << ".." << c.last;
  }
  EXPECT_EQ(FileLines().Text(1, -1), "");
}

}  // namespace
