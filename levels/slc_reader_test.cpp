// The SLC reader: telling SLC by its first bytes, the levels with their
// titles, authors and lines, what is passed over, the dump texts, and a
// malformed file that keeps the levels before its error.
#include "levels/slc_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/level_summary.h"
#include "tests/test_support.h"

namespace {

using level_summary::Str;
using level_summary::Summary;

// IsSlcFile skips a byte-order mark and leading white space only, so "Title: <?xml" fails; "<?xm"
// and "<Sokoban" are too short to match a whole prefix. In UTF-16 each character is read from the
// byte of its unit that holds it, after FF FE or FE FF.
TEST(IsSlcFileTest, ToldByTheFirstBytes) {
  const struct {
    std::string start;
    bool slc;
  } cases[] = {
      {"<?xml version=\"1.0\"?>", true},
      {"<SokobanLevels>", true},
      {" \r\n\t<?xml", true},
      {"\xEF\xBB\xBF<?xml", true},
      {std::string("\xFF\xFE<\0?\0x\0m\0l\0", 12), true},
      {std::string("\xFE\xFF\0<\0S\0o\0k\0o\0b\0a\0n\0L\0e\0v\0e\0l\0s", 30), true},
      {"<?xm", false},
      {"<Sokoban", false},
      {"Title: <?xml", false},
      {"#####\n#@$.#\n#####\n", false},
      {"<html>", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSlcFile(c.start.data(), c.start.size()), c.slc) << c.start;
  }
}

// The collection is constructed empty, as ReadSlcCollection requires, and texts is always given,
// so every read also yields the dump texts.
struct Read {
  bool opened = false;
  c_SokobanCollection collection;
  LevelTexts texts;
};

// Writes the bytes to a file in a scratch folder and reads it back, recording whether it opened.
void ReadText(const std::string& bytes, Read* read) {
  test_support::ScratchFolder folder;
  const std::string path = folder.File("levels.slc");
  test_support::WriteFile(path, bytes);
  read->opened = ReadSlcCollection(&read->collection, path.c_str(), &read->texts);
}

// The trailing numbers are the file's line numbers, which the reader reports as each level's
// lines. The <Title> inside <Description> is not a child of the root and must not become the
// collection title; <Note> and the Unknown attribute are passed over.
const char kCollection[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"                           // 1
    "<SokobanLevels>\n"                                                         // 2
    "  <Title>Tiny &amp; Co</Title>\n"                                          // 3
    "  <Description>Two<Title>not this</Title></Description>\n"                 // 4
    "  <LevelCollection Copyright=\"Ann\" MaxWidth=\"5\" MaxHeight=\"3\">\n"    // 5
    "    <Level Id=\"One\" Width=\"5\" Height=\"3\" Unknown=\"x\">\n"           // 6
    "      <L>#####</L>\n"                                                      // 7
    "      <Note>passed over</Note>\n"                                          // 8
    "      <L>#@$.#</L>\n"                                                      // 9
    "      <L>#####</L>\n"                                                      // 10
    "    </Level>\n"                                                            // 11
    "    <Level Id=\"Two\" Copyright=\"Bob\"><L>  3#|  #@#|  3#</L></Level>\n"  // 12
    "    <Level Id=\"\"></Level>\n"                                             // 13
    "    <Level Id=\"Open\"><L>#####</L><L># $.@</L><L>#####</L></Level>\n"     // 14
    "  </LevelCollection>\n"
    "</SokobanLevels>\n";

TEST(SlcReaderTest, LevelsWithTheirTitlesAuthorsAndLines) {
  Read read;
  ReadText(kCollection, &read);
  ASSERT_TRUE(read.opened);
  EXPECT_EQ(Summary(read.collection),
            "collection author=Ann title=Tiny & Co\n"
            "level 1 lines 7-10 7x5 man 16 author=Ann title=One\n"
            "level 2 lines 12-12 5x5 man 12 author=Bob title=Two\n"
            "level 3 lines 13-13 0x0 man -1 author=Ann title=\n"
            "level 4 lines 14-14 7x5 man 19 author=Ann title=Open\n");
  EXPECT_EQ(read.collection.format, FileFormat::kSlc);
  EXPECT_TRUE(read.collection.readError.IsEmpty());
  // A dump gets each level as text that reads back with its title and
  // author; the run-length rows decoded, the leading blanks kept.
  EXPECT_EQ(read.texts, (LevelTexts{"#####\n#@$.#\n#####\nTitle: One\nAuthor: Ann\n",
                                    "  ###\n  #@#\n  ###\nTitle: Two\nAuthor: Bob\n",
                                    "Author: Ann\n",
                                    "#####\n# $.@\n#####\nTitle: Open\nAuthor: Ann\n"}));
}

TEST(SlcReaderTest, AMalformedFileKeepsTheLevelsBeforeItsError) {
#ifdef _WIN32
  GTEST_SKIP() << "Wine's XmlLite does not return from a file cut short";
#endif
  std::string text = kCollection;
  text = text.substr(0, text.find("    <Level Id=\"\">"));  // ends inside the collection
  Read read;
  ReadText(text, &read);
  ASSERT_TRUE(read.opened);
  EXPECT_EQ(read.collection.levels.Count(), 2u);
  EXPECT_EQ(read.texts.size(), 2u);
  const std::string error = Str(read.collection.readError);
  // A prefix test: rfind from position 0 returns 0 only when the message starts with this text;
  // the column is left to the parser.
  EXPECT_EQ(error.rfind("XML error at line 13, column ", 0), 0u) << error;
}

TEST(SlcReaderTest, AFileThatIsNoSlcGivesNoLevels) {
  Read read;
  // The root is not <SokobanLevels>, so nothing below it is looked into and the nested <Level>
  // gives no level; the file is well formed, so no readError is set.
  ReadText("<?xml version=\"1.0\"?>\n<html><Level><L>#@#</L></Level></html>\n", &read);
  ASSERT_TRUE(read.opened);
  EXPECT_EQ(read.collection.levels.Count(), 0u);
  EXPECT_TRUE(read.collection.readError.IsEmpty());

  test_support::ScratchFolder folder;
  c_SokobanCollection missing;
  // A file that cannot be opened gives false; texts may be null when no dump is wanted.
  EXPECT_FALSE(ReadSlcCollection(&missing, folder.File("none.slc").c_str(), nullptr));
}

}  // namespace
