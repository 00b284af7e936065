// End to end on a terminal: the program with its standard error, or both
// its streams, on a pseudo-terminal. A short run writes to the terminal
// what it writes to a redirected standard error. A long run shows the
// status line and takes it off again before any other text and at its end,
// so that what stays on the screen is the redirected run's text. The long
// run is held, not timed: its dump file is a FIFO that the test reads only
// once the terminal shows the line (the run waits in a write meanwhile);
// or it stops reading there, so that the dump file's trouble is reported
// while the line is shown. And the harness itself hands the program a
// terminal of the asked width and passes every byte through unchanged.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e_fixture.h"
#include "tests/terminal_run.h"

namespace e2e {
namespace {

// What a terminal received, told apart: the status line's drawings ("\r"
// and the line) and erasures ("\r", blanks, "\r"), and all other text. The
// other text is never expected to hold a "\r".
struct Drawing {
  std::string line;  // without the blanks that cover a longer line before it
  size_t at;         // the length of the other text when it was drawn
};

struct TerminalTrace {
  std::string text;  // everything but the drawings and erasures
  std::vector<Drawing> drawings;
  // Whatever would spoil the screen: text written while the line stands,
  // a line drawn over a line of text begun, an erasure that leaves part of
  // the line or erases nothing, a drawing that leaves part of the one
  // before, a line left at the end.
  std::vector<std::string> faults;
};

TerminalTrace ReadTrace(const std::string& bytes) {
  TerminalTrace trace;
  bool shown = false;
  size_t shownWidth = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    const std::string where = " at byte " + std::to_string(i);
    if (bytes[i] != '\r') {
      if (shown) trace.faults.push_back("text over the line" + where);
      trace.text += bytes[i++];
      continue;
    }
    size_t end = std::min(bytes.find_first_of("\r\n", i + 1), bytes.size());
    std::string body = bytes.substr(i + 1, end - i - 1);
    size_t width = body.find_last_not_of(' ') + 1;  // npos + 1 == 0: blanks only
    if (width == 0 && end < bytes.size() && bytes[end] == '\r') {
      if (!shown) trace.faults.push_back("erasure of nothing" + where);
      if (body.size() < shownWidth) trace.faults.push_back("erasure too short" + where);
      shown = false;
      shownWidth = 0;
      i = end + 1;
      continue;
    }
    if (!trace.text.empty() && trace.text.back() != '\n') {
      trace.faults.push_back("drawing over a line of text" + where);
    }
    if (body.size() < shownWidth) trace.faults.push_back("drawing leaves the last one" + where);
    trace.drawings.push_back({body.substr(0, width), trace.text.size()});
    shown = true;
    shownWidth = width;
    i = end;
  }
  if (shown) trace.faults.push_back("line left at the end");
  return trace;
}

TEST(TerminalTraceTest, TellsTheLineFromTheTextAndFindsWhatSpoilsTheScreen) {
  const struct {
    const char* name;
    std::string bytes;
    std::string text;
    size_t drawings;
    size_t faults;
  } cases[] = {
      {"text only", "a\nb\n", "a\nb\n", 0, 0},
      {"drawn, redrawn shorter, erased", "a\n\rlong line\rshort    \r     \rb\n", "a\nb\n", 2, 0},
      {"text over the line", "\rline\nb\n", "\nb\n", 1, 4},
      {"line left at the end", "a\n\rline", "a\n", 1, 1},
      {"erasure too short", "\rline\r  \r", "", 1, 1},
      {"erasure of nothing", "a\n\r  \rb\n", "a\nb\n", 0, 1},
      {"drawing over a line of text", "a\rline\r    \r\n", "a\n", 1, 1},
      {"drawing leaves the last one", "\rlong line\rshort\r     \r", "", 2, 1},
  };
  for (const auto& c : cases) {
    TerminalTrace trace = ReadTrace(c.bytes);
    EXPECT_EQ(trace.text, c.text) << c.name;
    EXPECT_EQ(trace.drawings.size(), c.drawings) << c.name;
    EXPECT_EQ(trace.faults.size(), c.faults) << c.name << ": " << testing::PrintToString(trace.faults);
  }
  EXPECT_EQ(ReadTrace("a\n\rline\r    \r").drawings.at(0).at, 2u);
}

// What the reader of the dump FIFO does once the terminal shows the line.
enum class DumpReader { kReadsOn, kQuits };

class TerminalTest : public E2eTest {
 protected:
  test_support::TerminalResult RunOnTerminal(const std::vector<std::string>& args,
                                             bool standardOutputToo) {
    test_support::TerminalRun run;
    run.args = args;
    run.cwd = cwd();
    run.standardOutputToo = standardOutputToo;
    return test_support::RunOnTerminal(run);
  }

  // Both streams into one file, as a log of both would hold them.
  std::string RunIntoOneFile(const std::vector<std::string>& args) {
    std::string path = File("both.log");
    int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    int log = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_t child = test_support::StartProgram(test_support::ProgramPath(), args, cwd(), in, log, log);
    close(in);
    close(log);
    test_support::WaitForProgram(child, std::chrono::steady_clock::now() + std::chrono::seconds(60));
    return test_support::ReadFile(path);
  }

  // A collection file large enough that its dump (-L, every level) fills a
  // pipe many times over, and a named file after it.
  void WriteLongRunFiles() {
    std::string levels;
    for (int i = 0; i < 4000; ++i) levels += std::string(kRoom) + "\n";
    Write("Collections/a.txt", levels);
    Write("b.txt", kRoomTurned);
  }

  // Runs with the dump file dump.fifo, a FIFO that nobody reads until the
  // terminal shows the status line with the collection file being read:
  // the run waits in a write to it meanwhile. Then the reader reads it to
  // its end, or quits.
  test_support::TerminalResult RunHeldByTheDump(const std::vector<std::string>& args,
                                                bool standardOutputToo, DumpReader reader) {
    std::string fifo = File("dump.fifo");
    EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int readEnd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(readEnd, 0);
    std::thread drainer;
    test_support::TerminalRun run;
    run.args = args;
    run.cwd = cwd();
    run.standardOutputToo = standardOutputToo;
    run.onReceived = [&](const std::string& received) {
      if (readEnd < 0 || received.find("; reading Collections/a.txt") == std::string::npos) return;
      if (reader == DumpReader::kQuits) {
        close(readEnd);
      } else {
        fcntl(readEnd, F_SETFL, fcntl(readEnd, F_GETFL) & ~O_NONBLOCK);
        drainer = std::thread([fd = readEnd] {
          char buffer[65536];
          while (read(fd, buffer, sizeof buffer) > 0) {
          }
          close(fd);
        });
      }
      readEnd = -1;
    };
    test_support::TerminalResult result = test_support::RunOnTerminal(run);
    if (drainer.joinable()) drainer.join();
    if (readEnd >= 0) close(readEnd);  // the line never came
    return result;
  }
};

// A run shorter than a second draws nothing: the terminal gets the very
// bytes of a redirected run. A run that lasted longer (a machine under
// load) may have drawn the line; then what remains without it must be the
// same.
void ExpectSameText(const std::string& terminal, const std::string& redirected,
                    std::chrono::steady_clock::duration runTime) {
  if (runTime < std::chrono::seconds(1)) {
    EXPECT_EQ(terminal, redirected);
  } else {
    TerminalTrace trace = ReadTrace(terminal);
    EXPECT_EQ(trace.text, redirected);
    EXPECT_EQ(trace.faults, std::vector<std::string>());
  }
}

TEST_F(TerminalTest, ShortRunWritesWhatARedirectedRunWrites) {
  Write("Collections/base.txt", std::string(kRoom) + "\n" + kSplit);
  Write("a.txt", std::string(kRoomTurned) + "\n" + kHall);
  Write("full.txt", "not empty\n");
  const std::vector<std::string> argumentLists[] = {
      {"a.txt"},       {"-c", "-m", "a.txt"},   {"-C"},
      {"missing.txt"}, {"-x"},                  {"-C", "-uout.txt"},
      {"-ufull.txt"},  {"-c", "-u/dev/full"},
  };
  for (const std::vector<std::string>& args : argumentLists) {
    SCOPED_TRACE(testing::PrintToString(args));
    test_support::ProgramResult redirected = Run(args);
    auto start = std::chrono::steady_clock::now();
    test_support::TerminalResult onTerminal = RunOnTerminal(args, false);
    ExpectSameText(onTerminal.terminal, redirected.err, std::chrono::steady_clock::now() - start);
    EXPECT_EQ(onTerminal.out, redirected.out);
    EXPECT_EQ(onTerminal.exitCode, redirected.exitCode);
  }
}

TEST_F(TerminalTest, BothStreamsOnTheTerminalArriveInOrder) {
  auto start = std::chrono::steady_clock::now();
  test_support::TerminalResult result = RunOnTerminal({"-c!", "missing.txt"}, true);
  ExpectSameText(result.terminal,
                 test_support::Banner() +
                     "No file (or directory) <missing.txt>!\n"
                     "\nTotal number of levels in missing.txt: 0\n",
                 std::chrono::steady_clock::now() - start);
  EXPECT_EQ(result.exitCode, 0);
}

// The line while the run waits, in both arrangements: standard output
// elsewhere (the line stands from the first second on) and on the same
// terminal (the line waits for a second without output). Either way it is
// gone before the text that follows and at the end, and what remains is
// what the program writes without a terminal.
TEST_F(TerminalTest, LongRunShowsTheLineAndTakesItOffBeforeOtherTextAndAtTheEnd) {
  WriteLongRunFiles();
  const std::regex line(
      "\\d+ files?, \\d+ levels? read in \\d+:\\d\\d; \\d+%(, \\d+:\\d\\d left)?; "
      "reading Collections/a\\.txt");
  // -c: every level of the collection has its line, so that lines of
  // standard output follow the status line too.
  test_support::ProgramResult redirected = Run({"-c", "-Ldump.txt", "b.txt"});
  std::string both = RunIntoOneFile({"-c", "-Ldump2.txt", "b.txt"});
  for (bool standardOutputToo : {false, true}) {
    SCOPED_TRACE(standardOutputToo ? "both streams on the terminal" : "standard error only");
    test_support::TerminalResult result = RunHeldByTheDump({"-c", "-Ldump.fifo", "b.txt"},
                                                           standardOutputToo, DumpReader::kReadsOn);
    unlink(File("dump.fifo").c_str());

    TerminalTrace trace = ReadTrace(result.terminal);
    EXPECT_EQ(trace.faults, std::vector<std::string>());
    EXPECT_EQ(trace.text, standardOutputToo ? both : redirected.err);
    if (!standardOutputToo) {
      EXPECT_EQ(result.out, redirected.out);
    }
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_FALSE(trace.drawings.empty());
    const Drawing& first = trace.drawings.front();
    EXPECT_TRUE(std::regex_match(first.line, line)) << first.line;
    // Drawn while the collection was read: the end of its pass and the
    // named file's messages came after it.
    EXPECT_LE(first.at, trace.text.find("-------\n"));
  }
}

TEST_F(TerminalTest, DumpTroubleDuringALongRunIsWrittenOnAClearLine) {
  WriteLongRunFiles();
  test_support::ProgramResult redirected = Run({"-Ldump.txt", "b.txt"});
  test_support::TerminalResult result =
      RunHeldByTheDump({"-Ldump.fifo", "b.txt"}, false, DumpReader::kQuits);
  TerminalTrace trace = ReadTrace(result.terminal);
  EXPECT_EQ(trace.faults, std::vector<std::string>());
  EXPECT_EQ(trace.text,
            "Processing Collections\n"
            "Processing Collections/*\n"
            "Can not write <dump.fifo>!\n"
            "-------\n"
            "Processing b.txt\n");
  ASSERT_FALSE(trace.drawings.empty());
  EXPECT_LE(trace.drawings.front().at, trace.text.find("Can not write"));
  EXPECT_EQ(result.out, redirected.out);
  EXPECT_EQ(result.exitCode, 1);
}

// Stopped by a signal while the line stands, the program takes it off the
// screen before it ends by that signal.
TEST_F(TerminalTest, InterruptedRunErasesTheLine) {
  WriteLongRunFiles();
  const std::string fifo = File("dump.fifo");
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A reader that never reads: the run waits in a write to the dump.
    int readEnd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(readEnd, 0);
    pid_t child = -1;
    bool sent = false;
    test_support::TerminalRun run;
    run.args = {"-Ldump.fifo", "b.txt"};
    run.cwd = cwd();
    run.onStarted = [&](pid_t started) { child = started; };
    run.onReceived = [&](const std::string& received) {
      if (sent || received.find("; reading Collections/a.txt") == std::string::npos) return;
      sent = kill(child, signal) == 0;
    };
    test_support::TerminalResult result = test_support::RunOnTerminal(run);
    close(readEnd);
    ASSERT_TRUE(sent);
    TerminalTrace trace = ReadTrace(result.terminal);
    EXPECT_FALSE(trace.drawings.empty());
    EXPECT_EQ(trace.faults, std::vector<std::string>());
    EXPECT_EQ(result.exitCode, -1);  // ended by the signal
  }
  unlink(fifo.c_str());
}

TEST_F(TerminalTest, ProgramGetsATerminalOfTheAskedWidth) {
  for (int columns : {80, 37}) {
    test_support::TerminalRun run;
    run.program = "/bin/sh";
    run.args = {"-c", "test -t 2 && stty size <&2 >&2"};
    run.cwd = cwd();
    run.columns = columns;
    test_support::TerminalResult result = test_support::RunOnTerminal(run);
    EXPECT_EQ(result.terminal, "24 " + std::to_string(columns) + "\n");
    EXPECT_EQ(result.exitCode, 0);
  }
}

}  // namespace
}  // namespace e2e
