// End to end: SLC (XML) collections and run-length rows. They meet the
// levels of text files in the same search and the same reports; an SLC file
// is told by its content whatever its name, in every encoding its
// declaration names; hostile XML ends with a message and the run goes on;
// an SLC level is dumped as text that reads back with its title and author.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e_fixture.h"

namespace e2e {
namespace {

using test_support::Utf16;

// An SLC file of the given levels, each "Id|Copyright|row|row|...".
std::string Slc(const std::vector<std::vector<std::string>>& levels,
                const std::string& declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>") {
  std::string text = declaration + "\n<SokobanLevels>\n  <Title>Set</Title>\n" +
                     "  <LevelCollection Copyright=\"Ann\">\n";
  for (const auto& level : levels) {
    text += "    <Level Id=\"" + level[0] + "\"" +
            (level[1].empty() ? "" : " Copyright=\"" + level[1] + "\"") + ">\n";
    for (size_t k = 2; k < level.size(); ++k) text += "      <L>" + level[k] + "</L>\n";
    text += "    </Level>\n";
  }
  return text + "  </LevelCollection>\n</SokobanLevels>\n";
}

// kRoom turned, and kHall, as SLC: lines 6-10 and 13-18.
const std::vector<std::vector<std::string>> kTwoLevels = {
    {"Turned", "", "#####", "# @ #", "# $ #", "# . #", "#####"},
    {"Hall", "Bob", "#######", "#     #", "#     #", "#@$.  #", "#     #", "#######"},
};

class SlcTest : public E2eTest {
 protected:
  void SetUp() override { Write("Collections/base.txt", std::string(kRoom) + "Title: Room\n"); }
};

TEST_F(SlcTest, SlcAndRunLengthLevelsMeetTheTextLevels) {
  Write("set.slc", Slc(kTwoLevels));
  // kRoom with the man in a corner, one level a line; kHall, one row a line.
  Write("rows.txt", "Title: x\n5#|#@2-#|#-$.#|#3-#|5#|\n\n7#\n2(#5-#|)#@$.2-#\n#5-#\n7#\n");
  Expect(Run({"-m", "set.slc", "rows.txt"}),
         "Reading " + W("Collections/base.txt") + " (1 levels)\n\nTotal number of levels: 1\n"
         "Reading set.slc (2 levels)\n"
         "dup(1)         1 (    6 -   10) ==     1 (    1 -    5) from base.txt\n"
         "  ***    2 (   13 -   18) is unique\n"
         "\nTotal number of levels in set.slc: 2\n"
         "Total number of unique levels: 1\n"
         "Total number of duplicate levels: 1\n"
         "Reading rows.txt (2 levels)\n"
         "dup(1)         1 (    2 -    2) ~=     1 (    1 -    5) from base.txt\n"
         "  ***    2 (    4 -    7) is unique\n"
         "\nTotal number of levels in rows.txt: 2\n"
         "Total number of unique levels: 1\n"
         "Total number of duplicate levels: 1\n",
         "Processing Collections\nProcessing " + Listed("Collections") +
             "\n-------\nProcessing set.slc\nProcessing rows.txt\n");
}

TEST_F(SlcTest, ToldByContentWhateverTheName) {
  const std::string slc = Slc(kTwoLevels);
  const std::string undeclared = slc.substr(slc.find('\n') + 1);
  const struct {
    std::string name;
    std::string bytes;
  } cases[] = {
      {"levels.txt", slc},
      {"levels", "\xEF\xBB\xBF" + slc},
      {"levels.xml", "\r\n \t" + undeclared},
      {"levels.sok", undeclared},
  };
  for (const auto& c : cases) {
    Write(c.name, c.bytes);
    const test_support::ProgramResult result = Run({"-c!", "-0", c.name});
#ifdef _WIN32
    // Wine's XmlLite reads nothing of a document whose root follows white
    // space; the program says so as an XML error, never as 0 levels.
    if (c.name == "levels.xml") {
      EXPECT_NE(result.err.find("levels.xml: XML error at line "), std::string::npos)
          << result.err;
      continue;
    }
#endif
    EXPECT_NE(result.out.find("Reading " + c.name + " (2 levels)"), std::string::npos)
        << c.name;
    EXPECT_EQ(result.err, test_support::AsPrinted("Processing " + c.name + "\n"));
  }
  // White space before the declaration is told as SLC too, but XML allows
  // none there: the parser says so.
  Write("spaced.slc", "\n" + slc);
  const test_support::ProgramResult spaced = Run({"-c!", "spaced.slc"});
  EXPECT_EQ(spaced.out, test_support::AsPrinted(test_support::Banner() +
                                                "Reading spaced.slc (0 levels)\n\nTotal number "
                                                "of levels in spaced.slc: 0\n"));
#ifndef _WIN32
  EXPECT_EQ(spaced.err,
            "Processing spaced.slc\nspaced.slc: XML error at line 2, column 1: XML or text "
            "declaration not at start of entity\n");
#else
  EXPECT_EQ(spaced.err.rfind(
                test_support::AsPrinted("Processing spaced.slc\n") + "spaced.slc: XML error at line ",
                0),
            0u);
#endif
}

// The author of each level in the JSON report, as one string.
std::string Authors(const std::string& jsonLines) {
  std::string authors;
  size_t start = 0;
  while (start < jsonLines.size()) {
    size_t end = jsonLines.find('\n', start);
    if (end == std::string::npos) end = jsonLines.size();
    const nlohmann::json record = nlohmann::json::parse(jsonLines.substr(start, end - start));
    if (record["type"] == "level") authors += record["author"].get<std::string>() + ";";
    if (record["type"] == "file" && record["pass"] == "named") {
      authors += record["format"].get<std::string>() + ":";
    }
    start = end + 1;
  }
  return authors;
}

TEST_F(SlcTest, EveryEncodingReachesTheReportsAsUtf8) {
  const std::vector<std::vector<std::string>> level = {
      {"One", "Zo\xEB \x80", "#####", "#@$.#", "#####"}};
  const std::string ascii = Slc({{"One", "Zo", "#####", "#@$.#", "#####"}},
                                "<?xml version=\"1.0\" encoding=\"UTF-16\"?>");
  const struct {
    const char* name;
    std::string bytes;
    std::string authors;
  } cases[] = {
      {"UTF-8", Slc({{"One", "Zo\xC3\xAB \xE2\x82\xAC", "#####", "#@$.#", "#####"}}),
       "slc:Zo\xC3\xAB \xE2\x82\xAC;"},
      {"ISO-8859-1", Slc({{"One", "Zo\xEB", "#####", "#@$.#", "#####"}},
                         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
       "slc:Zo\xC3\xAB;"},
      {"windows-1252", Slc(level, "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"),
       "slc:Zo\xC3\xAB \xE2\x82\xAC;"},
      {"UTF-16 LE", Utf16(ascii, false), "slc:Zo;"},
#ifndef _WIN32  // Wine's XmlLite reads no UTF-16 big-endian
      {"UTF-16 BE", Utf16(ascii, true), "slc:Zo;"},
#endif
  };
  for (const auto& c : cases) {
    Write("one.slc", c.bytes);
    const test_support::ProgramResult result = Run({"-c!", "--json=-", "one.slc"});
    EXPECT_EQ(result.err, test_support::AsPrinted("Processing one.slc\n")) << c.name;
    EXPECT_EQ(Authors(result.out), c.authors) << c.name;
  }
}

const char kDoctype[] = "a document type declaration is not allowed";

TEST_F(SlcTest, HostileXmlEndsWithAMessageAndTheRunGoesOn) {
  const std::string level = "<Level Id=\"A\"><L>#####</L><L>#@$.#</L><L>#####</L></Level>";
  const std::string head = "<SokobanLevels><LevelCollection>" + level;
  const struct {
    const char* name;
    std::string bytes;
    int levels;
    std::string error;  // what standard error says of the file, after "bad.slc: "
  } cases[] = {
      {"entity bomb",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
       " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
       " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n]>\n"
       "<SokobanLevels>&lol3;</SokobanLevels>\n",
       0, "XML error at line 2, column 16: a document type declaration is not allowed"},
      {"external entity",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE s [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n"
       "<SokobanLevels><Title>&e;</Title></SokobanLevels>\n",
       0, "XML error at line 2, column 13: a document type declaration is not allowed"},
      {"truncated", "<?xml version=\"1.0\"?>\n" + head + "\n<Level Id=\"B\"><L>###", 1,
       "XML error at line 3, column 21: no element found"},
      {"deep nesting",
       head + [] {
         std::string deep;
         for (int k = 0; k < 100000; ++k) deep += "<x>";
         return deep;
       }(),
       1, "XML error at line 1, column 300091: no element found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
#ifdef _WIN32
    // Wine's XmlLite does not return from a file cut short.
    if (c.levels > 0) continue;
#endif
    Write("in/bad.slc", c.bytes);
    Write("in/good.txt", kRoom);
    const test_support::ProgramResult result = Run({"-c!", "-0", "in"});
    EXPECT_NE(result.out.find("Reading " + W("in/bad.slc") + " (" + std::to_string(c.levels) +
                              " levels)"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Reading " + W("in/good.txt") + " (1 levels)"), std::string::npos);
    const std::string said =
        "Processing in\nProcessing " + Listed("in") + "\n" + W("in/bad.slc") + ": ";
#ifdef _WIN32
    // XmlLite words its messages and counts its columns its own way; the
    // refusal of a document type declaration is the program's own.
    EXPECT_EQ(result.err.rfind(test_support::AsPrinted(said) + "XML error at line ", 0), 0u)
        << result.err;
    if (c.error.find(kDoctype) != std::string::npos) {
      EXPECT_NE(result.err.find(kDoctype), std::string::npos) << result.err;
    }
#else
    EXPECT_EQ(result.err, said + c.error + "\n");
#endif
    EXPECT_EQ(result.exitCode, 0);
  }
}

// A row of 100 MB in one line: the level is too large to hold, and nothing
// of it is held longer than the reading.
TEST_F(SlcTest, AHundredMegabyteRowIsALevelTooLarge) {
  Write("big.slc", "<SokobanLevels><LevelCollection><Level Id=\"big\"><L>" +
                       std::string(100 * 1000 * 1000, '#') + "</L></Level>" +
                       "</LevelCollection></SokobanLevels>");
  Expect(Run({"-c!", "big.slc"}),
         "Reading big.slc (1 levels)\n"
         "!!! Level 1 too large (1 rows, 16777217 columns) lines 1 - 1\n"
         "\nTotal number of levels in big.slc: 0\n",
         "Processing big.slc\n");
}

TEST_F(SlcTest, ADumpOfSlcLevelsReadsBackWithItsTitlesAndAuthors) {
  Write("set.slc", Slc(kTwoLevels));
  Run({"-c!", "-Lfirst.txt", "set.slc"});
  const std::string first = test_support::ReadFile(File("first.txt"));
  const std::string rows = "#####\r\n# @ #\r\n# $ #\r\n# . #\r\n#####\r\nTitle: Turned\r\n"
                           "Author: Ann\r\n";
  const std::string hall = "#######\r\n#     #\r\n#     #\r\n#@$.  #\r\n#     #\r\n#######\r\n"
                           "Title: Hall\r\nAuthor: Bob\r\n";
  EXPECT_EQ(first, "\xEF\xBB\xBF\r\n" + FullPath("set.slc (6 -10)") + "\r\n\r\n" + rows +
                       FullPath("set.slc (13 -18)") + "\r\n\r\n" + hall);
  // -U and -u write the same, and -a picks by the author the file gave.
  Run({"-c!", "-Ueach.txt", "-aBob", "set.slc"});
  EXPECT_EQ(test_support::ReadFile(File("each.txt")),
            "\xEF\xBB\xBF\r\n" + FullPath("set.slc (13 -18)") + "\r\n\r\n" + hall + "\r\n\r\n");
  // Read back as a text file, the dump gives the same titles and authors.
  const test_support::ProgramResult again = Run({"-c!", "--json=-", "first.txt"});
  EXPECT_EQ(Authors(again.out), "text:Ann;Bob;");
  EXPECT_NE(again.out.find("\"title\":\"Turned\""), std::string::npos);
  EXPECT_NE(again.out.find("\"title\":\"Hall\""), std::string::npos);
}

}  // namespace
}  // namespace e2e
