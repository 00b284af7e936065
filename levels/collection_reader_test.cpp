// ReadCollection: how lines group into levels, the attachment of TITLE and
// AUTHOR lines, binary content and the skip mark, every encoding, and a
// run over the shared corpus of real collections.
#include "levels/collection_reader.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

struct ReadResult {
  bool opened = false;
  std::unique_ptr<c_SokobanCollection> collection;
  // The binary content noted: "line N [ cc ... ]" with the control codes
  // in hex, or empty when there was none.
  std::string binary;
  std::string path;
};

ReadResult ReadPath(const std::string& path) {
  ReadResult result;
  result.path = path;
  result.collection.reset(new c_SokobanCollection());
  result.opened = ReadCollection(result.collection.get(), path.c_str());
  const c_SokobanCollection& read = *result.collection;
  // A binaryLine of 0 means no line was noted, and binary stays empty.
  if (read.binaryLine != 0) {
    result.binary = "line " + std::to_string(read.binaryLine) + " [";
    for (int bit = 0; bit < 32; ++bit) {
      char code[4];
      snprintf(code, sizeof code, " %02x", bit);
      if (read.binaryMask & (1u << bit)) result.binary += code;
    }
    result.binary += " ]";
  }
  return result;
}

class CollectionFile : public ::testing::Test {
 protected:
  // Writes bytes to a scratch file under name and reads it back; a different name lets one test
  // write a second file.
  ReadResult Read(const std::string& bytes, const std::string& name = "levels.txt") {
    std::string path = folder_.File(name);
    test_support::WriteFile(path, bytes);
    return ReadPath(path);
  }

  test_support::ScratchFolder folder_;
};

std::string Str(const VString& s) { return std::string(s.Text(), s.Length()); }

// One line per level: number, line range, size, man, author and title.
std::string Summary(const c_SokobanCollection& collection) {
  std::ostringstream out;
  out << "collection author=" << Str(collection.author) << " title=" << Str(collection.title)
      << "\n";
  for (uint32_t i = 0; i < collection.levels.Count(); ++i) {
    const c_SokobanLevel* level = collection.LevelAt(i);
    // A null level still prints a line, so a missing slot makes the summary differ from the
    // expected text.
    if (level == nullptr) {
      out << "null slot\n";
      continue;
    }
    out << "level " << level->number << " lines " << level->firstLine << "-" << level->lastLine
        << " " << level->width << "x" << level->height << " man " << level->manPos
        << " author=" << Str(level->author) << " title=" << Str(level->title) << "\n";
  }
  return out.str();
}

// The end string follows every line, the last one included, so the joined text ends with a line
// end.
std::string Join(const std::vector<std::string>& lines, const std::string& end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// The example of a collection header and two levels followed by their
// own key lines.
const std::vector<std::string> kTwelveLines = {
    "Title: The Collection",  // 1
    "Author: Header Author",  // 2
    "",                       // 3
    "#####",                  // 4
    "#@$.#",                  // 5
    "#####",                  // 6
    "Title: First Level",     // 7
    "a comment without a colon",
    "######",                 // 9
    "#.$@ #",                 // 10
    "######",                 // 11
    "Author: Second Author",  // 12
};

const char kTwelveLinesSummary[] =
    "collection author=Header Author title=The Collection\n"
    "level 1 lines 4-6 7x5 man 16 author=Header Author title=First Level\n"
    "level 2 lines 9-11 8x5 man 20 author=Second Author title=\n";

TEST_F(CollectionFile, TitleAndAuthorAttachment) {
  ReadResult r = Read(Join(kTwelveLines, "\n"));
  ASSERT_TRUE(r.opened);
  EXPECT_EQ(Summary(*r.collection), kTwelveLinesSummary);
  EXPECT_TRUE(r.collection->path.Equals(r.path.c_str()));
  EXPECT_FALSE(r.collection->skipped);
  EXPECT_EQ(r.binary, "");
  // The levels share the header's author rather than copying it.
  const c_SokobanLevel* first = r.collection->LevelAt(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->author.Text(), r.collection->author.Text());
}

TEST_F(CollectionFile, EveryEncodingAndLineEndGivesTheSameLevels) {
  // Each form holds the same twelve lines; only the line ends, the final line end, the byte-order
  // mark or the encoding change.
  std::string text = Join(kTwelveLines, "\n");
  std::vector<std::pair<std::string, std::string>> forms = {
      {"CR LF", Join(kTwelveLines, "\r\n")},
      {"CR", Join(kTwelveLines, "\r")},
      {"no final line end", text.substr(0, text.size() - 1)},
      {"UTF-8 mark", "\xEF\xBB\xBF" + text},
  };
  for (bool bigEndian : {false, true}) {
    // Every character is ASCII, so UTF-16 is each byte with a zero byte after it (little-endian)
    // or before it (big-endian), behind the matching byte-order mark.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : Join(kTwelveLines, "\r\n")) {
      bytes += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
    }
    forms.push_back({bigEndian ? "UTF-16 BE" : "UTF-16 LE", bytes});
  }
  for (const auto& form : forms) {
    ReadResult r = Read(form.second);
    ASSERT_TRUE(r.opened);
    EXPECT_EQ(Summary(*r.collection), kTwelveLinesSummary) << form.first;
  }
}

// Each case's lines are joined with LF endings; in summary, width and height count a one-cell
// frame on each side, and man is the cell index in that framed grid, -1 when the level has none.
struct ParseCase {
  const char* name;
  std::vector<std::string> lines;
  const char* summary;
};

// The case's name where a failing test names its parameter.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseTest : public CollectionFile, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseTest, Levels) {
  const ParseCase& c = GetParam();
  ReadResult r = Read(Join(c.lines, "\n"));
  ASSERT_TRUE(r.opened);
  EXPECT_EQ(Summary(*r.collection), c.summary);
}

// Traces: the three leading spaces are dropped, so a 4-column cup is 6 wide with the man at 2*6+2
// = 14; tabs reach columns that are multiples of 8, so "#@\t#" is 9 columns, 11 framed; a block
// that builds no level leaves level 1 as the key-line target, so "Title: replaced" overwrites
// "kept"; key names match in any case and with a space before the colon, "Titles" and "Authors"
// are no keys, and trailing spaces are cut from values.
const ParseCase kParseCases[] = {
    {"IndentedRowsAndTitleClosingTheLevel",
     {"   #  #", "   #@ #", "   ####", "Title: Cup"},
     "collection author= title=\n"
     "level 1 lines 1-3 6x5 man 14 author= title=Cup\n"},
    {"DashesContinueALevel",
     {"#####", "-----", "#@ .#", "#####"},
     "collection author= title=\n"
     "level 1 lines 1-4 7x6 man 23 author= title=\n"},
    {"DashesWithoutALevelAreIgnored",
     {"-----", "#####", "#@ .#", "#####"},
     "collection author= title=\n"
     "level 1 lines 2-4 7x5 man 16 author= title=\n"},
    {"EqualsLineEndsALevel",
     {"###", "#@#", "== ==", "###", "#@#"},
     "collection author= title=\n"
     "level 1 lines 1-2 5x4 man 12 author= title=\n"
     "level 2 lines 4-5 5x4 man 12 author= title=\n"},
    {"BoxFirstLineEndsALevel",
     {"###", "#@#", "$###", "###", "#@#"},
     "collection author= title=\n"
     "level 1 lines 1-2 5x4 man 12 author= title=\n"
     "level 2 lines 4-5 5x4 man 12 author= title=\n"},
    {"EmptyAndBlankLinesSeparateLevels",
     {"###", "", "#@#", "   ", "#.#"},
     "collection author= title=\n"
     "level 1 lines 1-1 5x3 man -1 author= title=\n"
     "level 2 lines 3-3 5x3 man 7 author= title=\n"
     "level 3 lines 5-5 5x3 man -1 author= title=\n"},
    {"TabsExpandInsideRows",
     {"#\t#", "#@\t#"},
     "collection author= title=\n"
     "level 1 lines 1-2 11x4 man 24 author= title=\n"},
    {"NulByteIsNoRowCharacter",
     {std::string("#\0#", 3), "#@#"},
     "collection author= title=\n"
     "level 1 lines 2-2 5x3 man 7 author= title=\n"},
    {"BlockWithoutLevelUsesNoNumber",
     {"#@#", "Title: kept", "***", "**", "Title: replaced", "", "#@#"},
     "collection author= title=\n"
     "level 1 lines 1-1 5x3 man 7 author= title=replaced\n"
     "level 2 lines 7-7 5x3 man 7 author= title=\n"},
    {"KeyLinesBeforeTheFirstLevel",
     {"title: first", "TITLE : second", "Titles: plural", "Author:Someone  ", "#@#"},
     "collection author=Someone title=second\n"
     "level 1 lines 5-5 5x3 man 7 author=Someone title=\n"},
    {"HeaderAuthorIsEveryLevelsDefault",
     {"Author: A", "#@#", "", "#@#", "Author: B", "", "#@#", "#@#", "Authors: C"},
     "collection author=A title=\n"
     "level 1 lines 2-2 5x3 man 7 author=A title=\n"
     "level 2 lines 4-4 5x3 man 7 author=B title=\n"
     "level 3 lines 7-8 5x4 man 12 author=A title=\n"},
    {"EmptyValueClears",
     {"Title: T", "Author: A", "Title:", "Author:  ", "#@#", "Author: B", "Author:", "Title: x",
      "title:"},
     "collection author= title=\n"
     "level 1 lines 5-5 5x3 man 7 author= title=\n"},
    {"LevelAuthorDoesNotChangeTheDefault",
     {"Author: A", "#@#", "Author: B", "#", "#@#"},
     "collection author=A title=\n"
     "level 1 lines 2-2 5x3 man 7 author=B title=\n"
     "level 2 lines 4-5 5x4 man 12 author=A title=\n"},
};

// The generator names each instance after its case; gtest accepts only letters, digits and
// underscores there, which the case names keep to.
INSTANTIATE_TEST_SUITE_P(Files, ParseTest, ::testing::ValuesIn(kParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(CollectionFile, TitleValueKeepsNulBytes) {
  // The explicit length 15 keeps the NUL in the file, where the literal alone would stop; the
  // title must come back as the three bytes "a\0b".
  ReadResult r = Read(std::string("#@#\nTitle: a\0b\n", 15));
  ASSERT_EQ(r.collection->levels.Count(), 1u);
  EXPECT_EQ(Str(r.collection->LevelAt(0)->title), std::string("a\0b", 3));
}

TEST_F(CollectionFile, MissingFileIsNotOpened) {
  ReadResult r = ReadPath(folder_.File("missing.txt"));
  EXPECT_FALSE(r.opened);
  // The path is assigned only after the open succeeds, so a missing file leaves it null.
  EXPECT_TRUE(r.collection->path.IsNull());
  EXPECT_EQ(r.collection->levels.Count(), 0u);
  EXPECT_FALSE(r.collection->skipped);
}

// Eleven NUL bytes in one line still count as text, while the twelve in BinaryLineIsReportedOnce
// make a binary line; the line also separates the two levels.
TEST_F(CollectionFile, ElevenControlCharactersAreText) {
  ReadResult r = Read("#@#\n" + std::string(11, '\0') + "\n#@#\n");
  EXPECT_EQ(r.binary, "");
  EXPECT_FALSE(r.collection->skipped);
  EXPECT_EQ(r.collection->levels.Count(), 2u);
}

TEST_F(CollectionFile, BinaryLineIsReportedOnce) {
  std::string binary = std::string(12, '\0');
  std::string other = "\x01\x1F\x01\x1F\x01\x1F\x01\x1F\x01\x1F\x01\x1F";
  ReadResult r = Read("#@#\n\n" + binary + "\n" + other + "\n#@#\nTitle: t\n", "bin.txt");
  EXPECT_EQ(r.binary, "line 3 [ 00 ]");
  EXPECT_TRUE(r.collection->skipped);
  EXPECT_EQ(r.collection->levels.Count(), 2u) << "levels are built as usual";

  r = Read("\n" + other + "\n", "bin2.txt");
  EXPECT_EQ(r.binary, "line 2 [ 01 1f ]");
}

TEST_F(CollectionFile, SkipMarkClearedByAFinalLevelWithAMan) {
  struct SkipCase {
    const char* name;
    std::string tail;
    bool skipped;
  };
  // Each file is "#@#", a binary line of twenty 0x05 bytes, then the tail; the skip mark clears
  // only when the file ends with a level still open whose man cell is above 0, and the binary note
  // stays either way.
  const SkipCase cases[] = {
      {"ends inside a level with a man", "#####\n#@$.#\n#####", false},
      {"ends inside a level with a man, final line end", "###\n#@#\n", false},
      {"ends inside a level without a man", "#####\n#$ .#\n#####\n", true},
      {"ends after a level", "###\n#@#\n\n", true},
      {"ends inside rows that give no level", "###\n#@#\n\n***\n", true},
  };
  for (const SkipCase& c : cases) {
    ReadResult r = Read("#@#\n" + std::string(20, '\x05') + "\n" + c.tail);
    EXPECT_EQ(r.collection->skipped, c.skipped) << c.name;
    EXPECT_NE(r.binary, "") << c.name;
  }
}

// Lines of a byte file by its own line ends (LF, CR LF or a lone CR).
int CountLines(const std::string& bytes) {
  int lines = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    ++lines;
    size_t end = bytes.find_first_of("\r\n", i);
    if (end == std::string::npos) break;
    // CR LF advances two bytes as one line end, a lone CR or LF one; since the loop needs bytes
    // left, a final line end starts no empty line: "a\r\nb\n" counts 2.
    i = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

TEST(CollectionCorpus, EveryFileReadsWithSaneLineRanges) {
  std::string dir = test_support::CorpusDir("xsb");
  // An absent corpus skips the test rather than failing it.
  if (dir.empty()) GTEST_SKIP() << "corpus folder ../shared/corpus/xsb is not there";
  std::vector<std::string> names;
  if (DIR* folder = opendir(dir.c_str())) {
    while (dirent* entry = readdir(folder)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(folder);
  }
  ASSERT_FALSE(names.empty());
  // readdir gives no set order, so the names are sorted to visit the files in the same order on
  // every run.
  std::sort(names.begin(), names.end());
  int totalLevels = 0;
  for (const std::string& name : names) {
    std::string path = dir + "/" + name;
    ReadResult r = ReadPath(path);
    ASSERT_TRUE(r.opened) << name;
    EXPECT_FALSE(r.collection->skipped) << name;
    EXPECT_EQ(r.binary, "") << name;
    int fileLines = CountLines(test_support::ReadFile(path));
    int previousLast = 0;
    for (uint32_t i = 0; i < r.collection->levels.Count(); ++i) {
      const c_SokobanLevel* level = r.collection->LevelAt(i);
      ASSERT_NE(level, nullptr) << name;
      EXPECT_EQ(level->number, static_cast<int>(i) + 1) << name;
      // Levels must come in file order, with line ranges that do not overlap and stay inside the
      // file.
      EXPECT_GT(level->firstLine, previousLast) << name << " level " << i + 1;
      EXPECT_LE(level->firstLine, level->lastLine) << name << " level " << i + 1;
      EXPECT_LE(level->lastLine, fileLines) << name << " level " << i + 1;
      // height minus the two frame rows is the row count: at least one row, and no more rows than
      // lines the level spans.
      EXPECT_GE(level->height - 2, 1) << name;
      EXPECT_LE(level->height - 2, level->lastLine - level->firstLine + 1) << name;
      previousLast = level->lastLine;
    }
    totalLevels += static_cast<int>(r.collection->levels.Count());
  }
  EXPECT_GT(totalLevels, 0);
}

}  // namespace
