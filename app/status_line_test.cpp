// The status line: when it is drawn (not in the first second, at most ten
// times a second), what it shows and how it is cut to the terminal's width,
// and that erasing it leaves a blank line with the cursor at its start. A
// small screen of one line interprets what the line writes.
#include "app/status_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One line of a terminal: "\r" moves the cursor to its start, every other
// byte (the tests draw ASCII) overwrites the cell under the cursor.
class Screen : public StatusOutput {
 public:
  void Write(const std::string& bytes) override {
    writes.push_back(bytes);
    erasersAtWrites.push_back(eraser);
    for (char c : bytes) {
      if (c == '\r') {
        cursor = 0;
        continue;
      }
      if (cursor >= line.size()) line.resize(cursor + 1, ' ');
      line[cursor++] = c;
    }
  }
  int Columns() override { return columns; }
  void Erasable(const std::string& bytes) override { eraser = bytes; }

  // The line as it shows, trailing blanks left out.
  std::string Visible() const { return line.substr(0, line.find_last_not_of(' ') + 1); }

  int columns = 80;
  std::string line;
  size_t cursor = 0;
  std::vector<std::string> writes;
  std::string eraser;  // what would erase the line if the program were stopped now
  std::vector<std::string> erasersAtWrites;  // eraser as each write began
};

class StatusLineTest : public testing::Test {
 protected:
  StatusLine MakeLine() {
    return StatusLine(&screen_, [this] { return now_; });
  }
  Screen screen_;
  int64_t now_ = 50000;  // any start; the line counts from its construction
};

TEST_F(StatusLineTest, SilentDuringTheFirstSecond) {
  StatusLine line = MakeLine();
  for (int64_t after : {0, 400, 999}) {
    now_ = 50000 + after;
    line.Update(2, 30, "a.txt");
  }
  EXPECT_TRUE(screen_.writes.empty());
  now_ = 51000;
  line.Update(2, 30, "a.txt");
  EXPECT_EQ(screen_.writes,
            std::vector<std::string>{"\r2 files, 30 levels read in 0:01; reading a.txt"});
}

TEST_F(StatusLineTest, RedrawsAtMostTenTimesASecond) {
  StatusLine line = MakeLine();
  std::vector<int> drawingsPerSecond(6, 0);
  for (int64_t after = 0; after < 6000; after += 7) {
    now_ = 50000 + after;
    size_t before = screen_.writes.size();
    line.Update(1, static_cast<uint32_t>(after), "a.txt");
    if (screen_.writes.size() > before) ++drawingsPerSecond[after / 1000];
  }
  EXPECT_EQ(drawingsPerSecond[0], 0);
  for (int second = 1; second < 6; ++second) {
    EXPECT_LE(drawingsPerSecond[second], 10) << second;
    EXPECT_GE(drawingsPerSecond[second], 9) << second;  // and keeps up to date
  }
}

TEST_F(StatusLineTest, ShorterTextCoversTheLongerOne) {
  StatusLine line = MakeLine();
  now_ += 1000;
  line.Update(10, 1000, "Collections/Long name of a collection.txt");
  now_ += 100;
  line.Update(11, 1001, "b.txt");
  EXPECT_EQ(screen_.Visible(), "11 files, 1001 levels read in 0:01; reading b.txt");
}

TEST_F(StatusLineTest, EraseLeavesABlankLineWithTheCursorAtItsStart) {
  StatusLine line = MakeLine();
  line.Erase();  // nothing shown yet: nothing written
  EXPECT_TRUE(screen_.writes.empty());
  now_ += 1000;
  line.Update(3, 4, "c.txt");
  std::string drawn = screen_.Visible();
  line.Erase();
  EXPECT_EQ(screen_.writes.back(), "\r" + std::string(drawn.size(), ' ') + "\r");
  EXPECT_EQ(screen_.Visible(), "");
  EXPECT_EQ(screen_.cursor, 0u);
  size_t writes = screen_.writes.size();
  line.Erase();  // already off the screen
  EXPECT_EQ(screen_.writes.size(), writes);
}

TEST_F(StatusLineTest, ComesBackAfterEraseAtTheNextAllowedDrawing) {
  StatusLine line = MakeLine();
  now_ += 1000;
  line.Update(1, 1, "a.txt");
  now_ += 50;
  line.Erase();
  now_ += 10;
  line.Update(1, 2, "a.txt");  // 60 ms after the last drawing
  EXPECT_EQ(screen_.Visible(), "");
  now_ += 40;
  line.Update(1, 3, "a.txt");
  EXPECT_EQ(screen_.Visible(), "1 file, 3 levels read in 0:01; reading a.txt");
}

TEST_F(StatusLineTest, FinishAndTheEndOfTheLineEraseItForGood) {
  {
    StatusLine line = MakeLine();
    now_ += 1000;
    line.Update(1, 1, "a.txt");
    line.Finish();
    EXPECT_EQ(screen_.Visible(), "");
    now_ += 1000;
    line.Update(2, 2, "b.txt");
    EXPECT_EQ(screen_.Visible(), "");
  }
  {
    StatusLine line = MakeLine();
    now_ += 1000;
    line.Update(1, 1, "a.txt");
    EXPECT_NE(screen_.Visible(), "");
  }
  EXPECT_EQ(screen_.Visible(), "");
  EXPECT_EQ(screen_.cursor, 0u);
}

// Should the program be stopped from outside, the line is known to be
// erased by what Erase would write: after each drawing, for its width, and
// nothing once it is off the screen.
TEST_F(StatusLineTest, TellsWhatErasesItWhileItStands) {
  StatusLine line = MakeLine();
  now_ = 51000;
  line.Update(2, 30, "a/long/path.txt");
  EXPECT_EQ(screen_.eraser, "\r" + std::string(screen_.Visible().size(), ' ') + "\r");
  now_ = 51100;
  line.Update(2, 31, "");  // shorter
  const std::string shorter = "\r" + std::string(screen_.Visible().size(), ' ') + "\r";
  EXPECT_EQ(screen_.eraser, shorter);
  line.Erase();
  EXPECT_EQ(screen_.writes.back(), shorter);
  EXPECT_EQ(screen_.eraser, "");
}

// A stop may come in the middle of any write: the eraser in force while a
// drawing is written already covers it (and what it overwrites), and the
// one in force while the line is erased is still the line's own.
TEST_F(StatusLineTest, IsErasableWhileItIsBeingWritten) {
  StatusLine line = MakeLine();
  now_ = 51000;
  line.Update(2, 30, "a/long/path.txt");
  const size_t first = screen_.Visible().size();
  EXPECT_EQ(screen_.erasersAtWrites.back(), "\r" + std::string(first, ' ') + "\r");
  now_ = 51100;
  line.Update(2, 31, "");  // shorter: the eraser still covers the longer text it overwrites
  EXPECT_EQ(screen_.erasersAtWrites.back(), "\r" + std::string(first, ' ') + "\r");
  const std::string shorter = screen_.eraser;
  line.Erase();
  EXPECT_EQ(screen_.erasersAtWrites.back(), shorter);
}

TEST_F(StatusLineTest, FitsTheWidthAskedBeforeEveryDrawing) {
  StatusLine line = MakeLine();
  const std::string path = "Collections/A folder/with a long name/Microban.txt";
  const struct {
    int columns;
    const char* shown;
  } cases[] = {
      {120, "5 files, 9 levels read in 0:01; reading Collections/A folder/with a long name/"
            "Microban.txt"},
      {60, "5 files, 9 levels read in 0:02; reading ...ame/Microban.txt"},  // 59 columns
      {0, "5 files, 9 levels read in 0:03; reading ...folder/with a long name/Microban.txt"},  // 80
      {20, "5 files, 9 levels r"},
  };
  for (const auto& c : cases) {
    screen_.columns = c.columns;
    now_ += 1000;
    line.Update(5, 9, path);
    EXPECT_EQ(screen_.Visible(), c.shown) << c.columns;
    line.Erase();  // the screen does not wrap; start each case on a clean line
    EXPECT_EQ(screen_.Visible(), "") << c.columns;
  }
}

struct TextCase {
  const char* name;
  uint32_t files;
  uint32_t levels;
  std::string path;
  int maxColumns;
  std::string text;
  int columns;
};

TEST(StatusTextTest, ShowsCountsTimeAndAPathThatFits) {
  const std::string counts = "3 files, 40 levels read in 0:02";
  const TextCase cases[] = {
      {"whole", 3, 40, "a.txt", 79, counts + "; reading a.txt", 46},
      {"no file", 3, 40, "", 79, counts, 31},
      {"one of each", 1, 1, "a.txt", 79, "1 file, 1 level read in 0:02; reading a.txt", 43},
      {"path loses its start", 3, 40, "dir/abcdef.txt", 52, counts + "; reading ...cdef.txt",
       52},
      {"room for the ellipsis only", 3, 40, "dir/abcdef.txt", 44, counts + "; reading ...", 44},
      {"counts cut", 3, 40, "dir/abcdef.txt", 12, "3 files, 40 ", 12},
      {"control characters", 3, 40, "a\tb\nc\x1b[2J\x7f", 79,
       counts + "; reading a?b?c?[2J?", 51},
      {"bytes that are not UTF-8", 3, 40, "\xff\x80.\xc3", 79, counts + "; reading ??.?", 45},
      {"overlong, surrogate, C1 control", 3, 40, "\xe0\x80\x80\xed\xa0\x80\xc2\x9b", 79,
       counts + "; reading ????????", 49},
      {"accents one column, CJK and emoji two", 3, 40, "\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80",
       79, counts + "; reading \xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80", 46},
      {"wide characters at the end", 3, 40, "\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5", 46,
       counts + "; reading ...\xe6\x97\xa5", 46},
      {"a wide character is never split", 3, 40, "\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5", 45,
       counts + "; reading ...", 44},
  };
  for (const TextCase& c : cases) {
    int columns = -1;
    EXPECT_EQ(StatusText(c.files, c.levels, 2500, c.path, c.maxColumns, &columns), c.text)
        << c.name;
    EXPECT_EQ(columns, c.columns) << c.name;
  }
}

// The share of the listed bytes read, and the time the rest takes at the
// pace so far.
TEST(StatusTextTest, ProgressOfTheWalk) {
  const struct {
    int64_t bytes, bytesRead, elapsed;
    const char* text;
  } cases[] = {
      {0, 0, 5000, ""},                     // nothing listed
      {100, 0, 5000, "; 0%"},               // no pace yet
      {200, 50, 3000, "; 25%, 0:09 left"},
      {3, 2, 1000, "; 66%, 0:00 left"},     // shares are cut, not rounded
      {200, 200, 3000, "; 100%"},
      {200, 250, 3000, "; 100%"},           // a file grew after the listing
      {int64_t{1} << 40, 1, 1000, "; 0%, 305419896:36:15 left"},  // no overflow
  };
  for (const auto& c : cases) {
    WalkProgress progress;
    progress.bytes = c.bytes;
    progress.bytesRead = c.bytesRead;
    progress.elapsedMilliseconds = c.elapsed;
    EXPECT_EQ(ProgressText(progress), c.text) << c.bytes << " " << c.bytesRead;
  }
  WalkProgress half;
  half.bytes = 10;
  half.bytesRead = 5;
  half.elapsedMilliseconds = 4000;
  int columns = 0;
  EXPECT_EQ(StatusText(3, 40, 7000, "a.txt", 80, &columns, half),
            "3 files, 40 levels read in 0:07; 50%, 0:04 left; reading a.txt");
  EXPECT_EQ(columns, 62);
}

TEST(StatusTextTest, ElapsedTime) {
  const struct {
    int64_t milliseconds;
    const char* text;
  } cases[] = {
      {0, "0:00"},          {999, "0:00"},          {59999, "0:59"},
      {61000, "1:01"},      {3599999, "59:59"},     {3600000, "1:00:00"},
      {3725000, "1:02:05"}, {360000000, "100:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(ElapsedText(c.milliseconds), c.text) << c.milliseconds;
}

}  // namespace
