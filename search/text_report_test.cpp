// The text report's lines, byte for byte: the duplicate and unique lines
// with their field widths, the continuation form, the free boxes, the
// markers and the binary-content note; and the report that keeps only its
// standard error part.
#include "search/text_report.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "tests/drawn_levels.h"

namespace {

// The names of a file shown as from, kept while the tests run.
const SourceFile* FileNamed(const char* from) {
  // A deque keeps earlier elements in place as new ones are added, so each returned pointer stays
  // valid; being static, they outlive the test that made them.
  static std::deque<SourceFile> files;
  files.emplace_back();
  files.back().displayPath.Assign(from);
  return &files.back();
}

void SetKey(LevelKey* key, int number, int first, int last, int freeBoxes, const char* from) {
  key->levelNumber = number;
  key->firstLine = first;
  key->lastLine = last;
  key->freeBoxCount = freeBoxes;
  // A null from leaves the key without a file, which the report shows as the level's own file:
  // "***" in place of "from ...".
  key->file = from != nullptr ? FileNamed(from) : nullptr;
}

std::string Printed(const std::function<void()>& print) {
  // Flushing before capturing keeps earlier buffered output out of the result; flushing after
  // moves what print left in printf's buffer into it.
  fflush(stdout);
  testing::internal::CaptureStdout();
  print();
  fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

MatchLine Line(const LevelKey& candidate, MatchMarker marker, bool first, int dupNumber,
               int32_t targets = 0) {
  MatchLine line;
  line.match.candidate = &candidate;
  line.match.marker = marker;
  line.match.targetCount = targets;
  line.first = first;
  line.dupNumber = dupNumber;
  return line;
}

TEST(TextReportLines, MatchTheirExactLayout) {
  SearchSettings settings;
  TextReport report(settings);
  LevelKey level12, first, second, level13;
  SetKey(&level12, 12, 140, 151, 4, nullptr);
  SetKey(&first, 3, 20, 31, 0, "a.txt");
  SetKey(&second, 9, 88, 97, 0, "b.txt");
  SetKey(&level13, 13, 153, 160, 2, nullptr);
  const LevelPlace place;
  EXPECT_EQ(Printed([&] {
              report.DuplicateLine(place, level12, Line(first, MatchMarker::kSame, true, 7));
              report.DuplicateLine(place, level12,
                                   Line(second, MatchMarker::kManMoved, false, 0));
              // The report holds its own copy of the settings, so this change shows only after
              // PassBegins: the duplicate lines have no free count, the unique line has "(free
              // 2)".
              settings.showFree = true;  // a pass's settings
              report.PassBegins(settings);
              report.UniqueLine(place, level13);
            }),
            "dup(7)        12 (  140 -  151) ==     3 (   20 -   31) from a.txt\n"
            "                          ~=     9 (   88 -   97) from b.txt\n"
            "  ***   13 (  153 -  160) (free 2) is unique\n");
}

TEST(TextReportLines, FreeBoxesOnlyInTheFirstFormAndNoNameForTheSameFile) {
  SearchSettings settings;
  settings.showFree = true;
  TextReport report(settings);
  LevelKey entry, sameFile;
  SetKey(&entry, 2, 9, 15, 4, nullptr);
  SetKey(&sameFile, 1, 1, 7, 0, nullptr);  // named pass: no display path
  const LevelPlace place;
  EXPECT_EQ(Printed([&] {
              report.DuplicateLine(place, entry,
                                   Line(sameFile, MatchMarker::kTargets, true, 0, 3));
              // The continuation line never shows the free count; only the first form does.
              report.DuplicateLine(place, entry, Line(sameFile, MatchMarker::kManApart, false, 0));
              // The free count is printed even when it is zero: "(free 0)".
              report.UniqueLine(place, sameFile);
              settings.showFree = false;
              report.PassBegins(settings);
              report.UniqueLine(place, entry);
            }),
            "         2 (    9 -   15) (free 4) ~3~     1 (    1 -    7) ***\n"
            "                          ##     1 (    1 -    7) ***\n"
            "  ***    1 (    1 -    7) (free 0) is unique\n"
            "  ***    2 (    9 -   15) is unique\n");
}

TEST(TextReportLines, FileReadWithBinaryContent) {
  SearchSettings settings;
  TextReport report(settings);
  SourceFile file;
  file.foundPath.Assign("dir/bin.txt");
  FileReading reading;
  reading.binaryLine = 3;
  // Bits 0 and 31, the lowest and highest the note reads, print as " 00 1f".
  reading.binaryMask = (1u << 0) | (1u << 0x1F);
  EXPECT_EQ(Printed([&] {
              reading.outcome = FileOutcome::kSkipped;
              report.FileRead(file, reading);
              // A final level with a man takes the file after all.
              reading.outcome = FileOutcome::kRead;
              reading.levelCount = 2;
              report.FileRead(file, reading);
            }),
            "Reading dir/bin.txt\n  ***** binary content [ 00 1f ] in file dir/bin.txt at line 3"
            " - skipped!\n"
            "Reading dir/bin.txt\n  ***** binary content [ 00 1f ] in file dir/bin.txt at line 3"
            " (2 levels)\n");
}

// Every event once, with data enough for each to print.
void SayEverything(TextReport* report) {
  SourceFile file;
  file.foundPath.Assign("a.txt");
  auto level = drawn::Level({"#####", "#@$.#", "#####"});
  level->firstLine = 1;
  level->lastLine = 3;
  const StoredLevel stored = StoredLevelOf(*level, false);
  // Position 0 is printed as level 1 in the level lines.
  const LevelPlace place{&file, &stored, 0};
  Examination exam;
  exam.pictures = "picture\n";
  LevelKey entry, earlier;
  SetKey(&earlier, 1, 1, 3, 0, "b.txt");
  earlier.group = 1;
  report->PathNotFound("missing");
  report->ProcessingPath("a.txt");
  report->FileStarted(file);
  report->FileRead(file, FileReading());
  report->LevelTooLarge(place);
  report->LevelWithoutMan(place);
  report->LevelExamined(place, exam);
  report->InvalidLevel(place, Invalidity::kNotClosed, exam);
  report->DuplicateLine(place, entry, Line(earlier, MatchMarker::kSame, true, 1));
  report->UniqueLine(place, entry);
  report->LevelDone(place, LevelOutcome());
  report->CollectionPassEnded();
  report->GroupReport(
      {{&earlier, GroupItemKind::kGroup, {}}, {&earlier, GroupItemKind::kUnique, {}}});
  // noLevels true prints the hint with its default place, as NameLibraries is never called here.
  report->CollectionTotals(RunCounters(), true);
  report->ArgumentTotals("a.txt", RunCounters());
  report->DumpFileTrouble(DumpTrouble::kCannotWrite, "d.txt");
  report->RunEnded();
}

TEST(TextReportParts, StandardErrorOnlyKeepsTheMessagesAndPrintsNothingElse) {
  SearchSettings settings;
  TextReport all(settings);
  TextReport messages(settings, TextParts::kStandardErrorOnly);
  std::string allErrors, messageErrors, messageOutput;
  const std::string allOutput = Printed([&] {
    // Standard error is captured inside the standard-output capture, so each run yields both
    // streams apart.
    testing::internal::CaptureStderr();
    SayEverything(&all);
    allErrors = testing::internal::GetCapturedStderr();
  });
  messageOutput = Printed([&] {
    testing::internal::CaptureStderr();
    SayEverything(&messages);
    messageErrors = testing::internal::GetCapturedStderr();
  });
  // The full report writes to standard output; the other writes none of it, yet the same standard
  // error, byte for byte.
  EXPECT_NE(allOutput, "");
  EXPECT_EQ(messageOutput, "");
  EXPECT_EQ(messageErrors, allErrors);
  // Only four events reach standard error: the missing path, the processing message, the pass
  // separator and the dump trouble; FileRead's empty read error adds nothing.
  EXPECT_EQ(messageErrors,
            "No file (or directory) <missing>!\nProcessing a.txt\n-------\n"
            "Can not write <d.txt>!\n");
}

}  // namespace
