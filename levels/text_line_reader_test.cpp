// ReadTextLine: encodings, line ends, lines longer than the read buffer,
// tabs, control characters and where the stream is left after each line.
#include "levels/text_line_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

struct Line {
  std::string text;
  bool binary;
  uint32_t mask;
  int64_t next;  // stream position after the line
};

// Reads to the end of the file as the parser does, with the size as last
// known.
std::vector<Line> ReadLines(VFileStream* stream, TextEncoding* state) {
  std::vector<Line> lines;
  VString text;
  int64_t knownSize = 0;
  while (!AtEndOfFile(stream, &knownSize)) {
    const int64_t before = stream->GetPosition();
    uint32_t mask = 0xDEADBEEF;
    bool binary = ReadTextLine(state, stream, &knownSize, &text, &mask);
    lines.push_back({std::string(text.Text(), text.Length()), binary, mask,
                     stream->GetPosition()});
    if (stream->GetPosition() <= before) {
      ADD_FAILURE() << "the reader does not advance";
      break;
    }
  }
  return lines;
}

// Writes bytes to a scratch file and reads its lines through stream (a
// plain file stream when none is given).
std::vector<Line> ReadFileLines(const std::string& bytes, TextEncoding* state = nullptr,
                                VFileStream* stream = nullptr) {
  test_support::ScratchFolder folder;
  std::string path = folder.File("lines.txt");
  test_support::WriteFile(path, bytes);
  VFileStream plain;
  if (stream == nullptr) stream = &plain;
  EXPECT_TRUE(stream->Open(path.c_str(), OpenRead | OpenWidePath | ShareRead));
  TextEncoding own = Undecided;
  if (state == nullptr) state = &own;
  *state = Undecided;
  return ReadLines(stream, state);
}

std::vector<std::string> Texts(const std::vector<Line>& lines) {
  std::vector<std::string> texts;
  for (const Line& line : lines) texts.push_back(line.text);
  return texts;
}

// UTF-16 bytes of 16-bit units, with the byte-order mark in front.
std::string Utf16(const std::u16string& units, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : units) {
    char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// ASCII text as 16-bit units.
std::u16string Widen(const std::string& ascii) {
  std::u16string units;
  for (char c : ascii) units += static_cast<char16_t>(static_cast<unsigned char>(c));
  return units;
}

enum class Form { Bytes, Utf8Mark, Utf16LE, Utf16BE };
const Form kForms[] = {Form::Bytes, Form::Utf8Mark, Form::Utf16LE, Form::Utf16BE};
const char* FormName(Form form) {
  switch (form) {
    case Form::Bytes: return "bytes";
    case Form::Utf8Mark: return "UTF-8 with mark";
    case Form::Utf16LE: return "UTF-16 LE";
    case Form::Utf16BE: return "UTF-16 BE";
  }
  return "";
}

// ASCII text written in one of the file forms.
std::string Encode(const std::string& ascii, Form form) {
  switch (form) {
    case Form::Bytes: return ascii;
    case Form::Utf8Mark: return "\xEF\xBB\xBF" + ascii;
    case Form::Utf16LE: return Utf16(Widen(ascii), false);
    case Form::Utf16BE: return Utf16(Widen(ascii), true);
  }
  return ascii;
}

struct LineEndCase {
  const char* name;
  std::string content;
  std::vector<std::string> lines;
};

// The case's name where a failing test names its parameter.
void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

class LineEndTest : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEndTest, SameLinesInEveryEncoding) {
  const LineEndCase& c = GetParam();
  for (Form form : kForms) {
    std::string bytes = Encode(c.content, form);
    std::vector<Line> lines = ReadFileLines(bytes);
    EXPECT_EQ(Texts(lines), c.lines) << FormName(form);
    if (!lines.empty()) {
      EXPECT_EQ(lines.back().next, static_cast<int64_t>(bytes.size())) << FormName(form);
    }
  }
}

const LineEndCase kLineEndCases[] = {
    {"Lf", "ab\ncd\n", {"ab", "cd"}},
    {"CrLf", "ab\r\ncd\r\n", {"ab", "cd"}},
    {"LoneCr", "ab\rcd\r", {"ab", "cd"}},
    {"Mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
    {"CrThenCrLf", "a\r\r\nb", {"a", "", "b"}},
    {"LfCr", "a\n\rb", {"a", "", "b"}},
    {"EmptyLines", "\n\n\r\n\r", {"", "", "", ""}},
    {"NoFinalLineEnd", "####\n#@ #", {"####", "#@ #"}},
    {"OnlyLineEnd", "\n", {""}},
};

INSTANTIATE_TEST_SUITE_P(Ends, LineEndTest, ::testing::ValuesIn(kLineEndCases),
                         [](const ::testing::TestParamInfo<LineEndCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ReadTextLine, EmptyFileHasNoLineAndAMarkAloneOneEmptyLine) {
  EXPECT_TRUE(ReadFileLines("").empty());
  for (Form form : {Form::Utf8Mark, Form::Utf16LE, Form::Utf16BE}) {
    std::vector<Line> lines = ReadFileLines(Encode("", form));
    EXPECT_EQ(Texts(lines), std::vector<std::string>{""}) << FormName(form);
  }
}

TEST(ReadTextLine, LeavesTheStreamAtTheNextLine) {
  std::vector<Line> lines = ReadFileLines("a\rb\nc\r\nd");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].next, 2);
  EXPECT_EQ(lines[1].next, 4);
  EXPECT_EQ(lines[2].next, 7);
  EXPECT_EQ(lines[3].next, 8);

  std::vector<Line> wide = ReadFileLines(Utf16(u"a\r\nb", false));
  ASSERT_EQ(wide.size(), 2u);
  EXPECT_EQ(wide[0].next, 2 + 6);  // mark, "a", CR LF
  EXPECT_EQ(wide[1].next, 2 + 8);
}

TEST(ReadTextLine, ByteOrderMarks) {
  struct MarkCase {
    std::string bytes;
    TextEncoding state;
    std::string first;
  };
  const MarkCase cases[] = {
      {"\xEF\xBB\xBF#\xC3\xA9", Utf8, "#\xC3\xA9"},
      {std::string("\xFE\xFF\x00#\x00\xE9", 6), Utf16BE, "#\xC3\xA9"},
      {std::string("\xFF\xFE#\x00\xE9\x00", 6), Utf16LE, "#\xC3\xA9"},
      {"#\xC3\xA9", Bytes, "#\xC3\xA9"},
      {"\xFF\xFE", Utf16LE, ""},
      {"\xEF\xBB", Bytes, "\xEF\xBB"},  // too short for the UTF-8 mark
      {"\xFE", Bytes, "\xFE"},
      {"a\n\xFF\xFE", Bytes, "a"},  // a mark counts only at the start
  };
  for (const MarkCase& c : cases) {
    TextEncoding state = Undecided;
    std::vector<Line> lines = ReadFileLines(c.bytes, &state);
    EXPECT_EQ(state, c.state) << testing::PrintToString(c.bytes);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].text, c.first) << testing::PrintToString(c.bytes);
  }
}

TEST(ReadTextLine, LinesLongerThanTheBuffer) {
  for (Form form : kForms) {
    std::string longLine(1000, '#');
    for (size_t i = 0; i < longLine.size(); i += 7) longLine[i] = ' ';
    std::vector<Line> lines = ReadFileLines(Encode(longLine + "\r\n" + "end", form));
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{longLine, "end"})) << FormName(form);
  }
}

TEST(ReadTextLine, LineEndsAroundTheBufferEdge) {
  // A CR LF or a lone CR near byte 256 must neither be lost nor give an
  // extra line, whichever fill sees it.
  for (Form form : kForms) {
    for (int n = 118; n <= 262; ++n) {
      std::string a(n, 'a');
      std::vector<std::string> expected = {a, "b", "c"};
      EXPECT_EQ(Texts(ReadFileLines(Encode(a + "\r\nb\rc", form))), expected)
          << FormName(form) << ", line of " << n;
    }
  }
}

TEST(ReadTextLine, Utf16TextBecomesUtf8AcrossFills) {
  // 0xE9 and 0x20AC need two and three UTF-8 bytes.
  std::u16string units;
  std::string utf8;
  for (int i = 0; i < 300; ++i) {
    units += i % 3 == 0 ? u'#' : i % 3 == 1 ? u'\u00E9' : u'\u20AC';
    utf8 += i % 3 == 0 ? "#" : i % 3 == 1 ? "\xC3\xA9" : "\xE2\x82\xAC";
  }
  for (bool bigEndian : {false, true}) {
    std::vector<Line> lines = ReadFileLines(Utf16(units + u"\nx", bigEndian));
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{utf8, "x"})) << bigEndian;
  }
}

TEST(ReadTextLine, SurrogatePairSplitByAFill) {
  // U+1F600 as D83D DE00; shifted so that the pair meets every position
  // around the end of the first and second fills, with enough text behind
  // it that those fills are not the last.
  for (int k = 100; k <= 260; ++k) {
    std::u16string units(k, u'a');
    units += u"\U0001F600" + std::u16string(200, u'z');
    std::string expected = std::string(k, 'a') + "\xF0\x9F\x98\x80" + std::string(200, 'z');
    for (bool bigEndian : {false, true}) {
      std::vector<Line> lines = ReadFileLines(Utf16(units, bigEndian));
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].text, expected) << "k = " << k << ", big-endian " << bigEndian;
    }
  }
}

TEST(ReadTextLine, UnpairedSurrogatesBecomeReplacementCharacters) {
  std::u16string units = u"a";
  units += static_cast<char16_t>(0xDC00);
  units += u"b";
  units += static_cast<char16_t>(0xD800);
  std::vector<Line> lines = ReadFileLines(Utf16(units + u"\nc", false));
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"a\xEF\xBF\xBD" "b\xEF\xBF\xBD", "c"}));
}

TEST(ReadTextLine, Utf16OddLastByte) {
  std::string bytes = Utf16(u"ab", false) + "c";
  std::vector<Line> lines = ReadFileLines(bytes);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "ab");
  EXPECT_EQ(lines[0].next, static_cast<int64_t>(bytes.size()));

  // After the last line end the odd byte is a line of its own, without text.
  bytes = Utf16(u"ab\n", true) + "c";
  lines = ReadFileLines(bytes);
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"ab", ""}));
  EXPECT_EQ(lines.back().next, static_cast<int64_t>(bytes.size()));
}

TEST(ReadTextLine, Utf16ZeroUnitIsKept) {
  std::u16string units = u"#";
  units += char16_t(0);
  units += u"#\n";
  std::vector<Line> lines = ReadFileLines(Utf16(units, false));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, std::string("#\0#", 3));
  EXPECT_EQ(lines[0].mask, 1u);
  EXPECT_FALSE(lines[0].binary);
}

TEST(ReadTextLine, Tabs) {
  struct TabCase {
    std::string line;
    std::string expanded;
  };
  const TabCase cases[] = {
      {"\tx", "        x"},
      {"abc\tx", "abc     x"},
      {"abcdefgh\tx", "abcdefgh        x"},
      {"abcdefg\tx", "abcdefg x"},
      {"a\tb\tc", "a       b       c"},
      {"\t\t", std::string(16, ' ')},
      {"#\t", "#       "},
  };
  for (const TabCase& c : cases) {
    for (Form form : kForms) {
      std::vector<Line> lines = ReadFileLines(Encode(c.line + "\n", form));
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].text, c.expanded) << testing::PrintToString(c.line) << " " << FormName(form);
    }
  }
  // Tab stops count the UTF-8 bytes handed on: "é" is two of them.
  std::vector<Line> lines = ReadFileLines(Utf16(u"\u00E9\tx", false));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "\xC3\xA9      x");
}

TEST(ReadTextLine, ControlCharacters) {
  struct ControlCase {
    std::string line;
    bool binary;
    uint32_t mask;
  };
  const ControlCase cases[] = {
      {std::string(11, '\0'), false, 1u},
      {std::string(12, '\0'), true, 1u},
      {"\x01\x02\x03\x04\x05\x06\x0B\x0E\x1F", false,
       0x7Eu | 1u << 11 | 1u << 14 | 1u << 31},
      {"\x07\x08\x0C\x7F\x80\xFF ok", false, 0u},
      {"\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x1A", true, 1u << 1 | 1u << 26},
  };
  for (const ControlCase& c : cases) {
    for (Form form : kForms) {
      std::string content = c.line + "\nnext";
      std::string bytes;
      if (form == Form::Utf16LE || form == Form::Utf16BE) {
        if (c.line.find('\x80') != std::string::npos) continue;  // not ASCII
        bytes = Encode(content, form);
      } else {
        bytes = form == Form::Utf8Mark ? "\xEF\xBB\xBF" + content : content;
      }
      std::vector<Line> lines = ReadFileLines(bytes);
      ASSERT_EQ(lines.size(), 2u) << FormName(form);
      EXPECT_EQ(lines[0].binary, c.binary) << testing::PrintToString(c.line) << FormName(form);
      EXPECT_EQ(lines[0].mask, c.mask) << testing::PrintToString(c.line) << FormName(form);
      if (c.binary) {
        EXPECT_EQ(lines[0].text, "");
      } else {
        EXPECT_EQ(lines[0].text, c.line);
      }
      EXPECT_EQ(lines[1].text, "next");
      EXPECT_FALSE(lines[1].binary);
      EXPECT_EQ(lines[1].mask, 0u);
    }
  }
}

// One-byte lines are scanned eight bytes at a time: a line end or a
// control character is found at any offset, and bytes below 32 that are
// neither (here BEL) or above 127 pass into the line.
TEST(ReadTextLine, LineEndsAndControlsAtEveryOffset) {
  const std::string kinds = "#$ .\x80\xFF@\x07";
  for (size_t at = 0; at < 40; ++at) {
    std::string before;
    for (size_t k = 0; k < at; ++k) before += kinds[k % kinds.size()];
    const std::string after(20, '*');
    EXPECT_EQ(Texts(ReadFileLines(before + "\n" + after)),
              (std::vector<std::string>{before, after}))
        << "LF at " << at;
    EXPECT_EQ(Texts(ReadFileLines(before + "\r" + after)),
              (std::vector<std::string>{before, after}))
        << "CR at " << at;
    const std::vector<Line> lines = ReadFileLines(before + "\x1F" + after);
    ASSERT_EQ(lines.size(), 1u) << "control at " << at;
    EXPECT_EQ(lines[0].text, before + "\x1F" + after) << "control at " << at;
    EXPECT_EQ(lines[0].mask, 1u << 31) << "control at " << at;
  }
}

TEST(ReadTextLine, BinaryLineKeepsItsTabsAndNextLineIsRead) {
  std::string binary = std::string(12, '\x02') + "\t";
  std::vector<Line> lines = ReadFileLines(binary + "\r\n\tx\r\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].binary);
  EXPECT_EQ(lines[0].text, "");
  EXPECT_EQ(lines[0].next, 15);
  EXPECT_EQ(lines[1].text, "        x");
}

TEST(ReadTextLine, KeptLineIsNotChangedByTheNextRead) {
  test_support::ScratchFolder folder;
  std::string path = folder.File("keep.txt");
  test_support::WriteFile(path, "first\nsecond\n");
  VFileStream stream;
  ASSERT_TRUE(stream.Open(path.c_str(), OpenRead | OpenWidePath | ShareRead));
  TextEncoding state = Undecided;
  VString line;
  uint32_t mask = 0;
  ReadTextLine(&state, &stream, &line, &mask);
  VString kept(line);
  ReadTextLine(&state, &stream, &line, &mask);
  EXPECT_TRUE(kept.Equals("first"));
  EXPECT_TRUE(line.Equals("second"));
}

// A stream that counts how often it is asked for its size.
class SizeCountingStream : public VFileStream {
 public:
  int64_t GetSize() override {
    ++sizeAsked;
    return VFileStream::GetSize();
  }
  int sizeAsked = 0;
};

TEST(ReadTextLine, AsksTheSizeOnlyAtTheEndItKnew) {
  std::string many;
  for (int k = 0; k < 1000; ++k) many += "#  $ .#\n";
  for (const std::string& content : {many, many + "last", many + "x\r"}) {
    SizeCountingStream stream;
    EXPECT_GE(ReadFileLines(content, nullptr, &stream).size(), 1000u);
    EXPECT_LE(stream.sizeAsked, 3) << testing::PrintToString(content.substr(content.size() - 5));
  }
}

// A file that grows after its size was taken: the reader reads on, and a
// line that reaches the old end is judged with what came after it.
TEST(ReadTextLine, FileThatGrowsWhileReadReadsOn) {
  // On Windows a file being read is opened sharing reads only: nobody
  // else may write it meanwhile.
  SOKOTWIN_POSIX_ONLY("a file written to while it is read");
  struct GrowCase {
    const char* name;
    std::string before;
    std::string appended;
    std::vector<std::string> lines;
  };
  const GrowCase cases[] = {
      {"whole lines", "a\nb\n", "c\n", {"a", "b", "c"}},
      {"a line without its end", "a\nb", "c\nd", {"a", "bc", "d"}},
      {"CR then LF", "a\r", "\nb", {"a", "b"}},
      {"a line longer than the buffer", "a\n" + std::string(300, 'x'), std::string(300, 'y'),
       {"a", std::string(300, 'x') + std::string(300, 'y')}},
  };
  for (const GrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::ScratchFolder folder;
    std::string path = folder.File("growing.txt");
    test_support::WriteFile(path, c.before);
    VFileStream stream;
    ASSERT_TRUE(stream.Open(path.c_str(), OpenRead | OpenWidePath | ShareRead));
    TextEncoding state = Undecided;
    VString line;
    uint32_t mask = 0;
    int64_t knownSize = 0;
    ASSERT_FALSE(AtEndOfFile(&stream, &knownSize));
    test_support::WriteFile(path, c.before + c.appended);
    std::vector<std::string> texts;
    do {
      ReadTextLine(&state, &stream, &knownSize, &line, &mask);
      texts.emplace_back(line.Text(), line.Length());
    } while (!AtEndOfFile(&stream, &knownSize) && texts.size() < 10);
    EXPECT_EQ(texts, c.lines);
    EXPECT_EQ(stream.GetPosition(), static_cast<int64_t>(c.before.size() + c.appended.size()));
  }
}

// A stream whose file is shorter than the size it reports.
class OverstatedStream : public VFileStream {
 public:
  int64_t GetSize() override { return VFileStream::GetSize() + 100; }
};

TEST(ReadTextLine, ReadThatYieldsNothingEndsTheFile) {
  OverstatedStream stream;
  std::vector<Line> lines = ReadFileLines("ab\ncd", nullptr, &stream);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_LE(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "ab");
  EXPECT_EQ(lines[1].text, "cd");
  EXPECT_EQ(stream.GetPosition(), 105);
}

}  // namespace
