// The report as text (see text_report.h). Every format here is the
// program's published output: field widths and blanks are kept exactly.
#include "search/text_report.h"

#include <cstdio>

namespace {

// Messages on standard error follow what was printed on standard output,
// so that a combined log keeps its order.
void PrintError(const char* format, const char* text) {
  fflush(stdout);
  fprintf(stderr, format, text);
}

// "<file>: <why the reading stopped>" on standard error, when it stopped
// before the file's end.
void PrintReadError(const SourceFile& file, const FileReading& reading) {
  // An empty readError (first byte zero) means the reading ran to the file's end, so nothing is
  // printed and standard output is not flushed.
  if (reading.readError[0] == 0) return;
  fflush(stdout);
  fprintf(stderr, "%s: %s\n", file.foundPath.Text(), reading.readError);
}

void PrintBinaryNote(const SourceFile& file, const FileReading& reading) {
  printf("\n");
  printf("  ***** binary content [");
  // Each set bit of the 32-bit mask prints its bit index as two hex digits, lowest first: bits 0
  // and 31 give " 00 1f".
  for (int bit = 0; bit < 32; ++bit) {
    if (reading.binaryMask & (1u << bit)) printf(" %02x", bit);
  }
  printf(" ] in file %s at line %d", file.foundPath.Text(), reading.binaryLine);
}

}  // namespace

void TextReport::PathNotFound(const char* path) {
  // PathNotFound and ProcessingPath ignore toStandardOutput_, so a report made with
  // kStandardErrorOnly still prints them.
  PrintError("No file (or directory) <%s>!\n", path);
}

void TextReport::ProcessingPath(const char* path) { PrintError("Processing %s\n", path); }

void TextReport::FileRead(const SourceFile& file, const FileReading& reading) {
  // Without standard output only the read error is left, since the Reading line, the binary note
  // and the outcome all belong to standard output.
  if (!toStandardOutput_) {
    PrintReadError(file, reading);
    return;
  }
  printf("Reading %s", file.foundPath.Text());
  if (reading.binaryLine != 0) PrintBinaryNote(file, reading);
  // Every outcome ends the line begun by "Reading"; kRead adds the level count with no singular
  // form, so one level prints " (1 levels)".
  switch (reading.outcome) {
    case FileOutcome::kCannotOpen:
      printf(" - can't open!\n");
      break;
    case FileOutcome::kSkipped:
      printf(" - skipped!\n");
      break;
    case FileOutcome::kRead:
      printf(" (%u levels)\n", reading.levelCount);
      break;
  }
  // Printed after the outcome's line end, so in a combined log the read error follows the whole
  // Reading line.
  PrintReadError(file, reading);
}

void TextReport::LevelTooLarge(const LevelPlace& place) {
  if (!toStandardOutput_) return;
  const StoredLevel& level = *place.level;
  // position counts from zero, so the first level of a file is reported as level 1.
  printf("!!! Level %d too large (%d rows, %d columns) lines %d - %d\n", place.position + 1,
         level.rows, level.columns, level.firstLine, level.lastLine);
}

void TextReport::LevelWithoutMan(const LevelPlace& place) {
  if (!toStandardOutput_) return;
  printf("!!! Invalid level %d (no person) lines %d - %d\n", place.position + 1,
         place.level->firstLine, place.level->lastLine);
}

void TextReport::LevelExamined(const LevelPlace&, const Examination& exam) {
  if (!toStandardOutput_) return;
  // The pictures are finished text, written byte for byte; an empty string writes nothing.
  if (!exam.pictures.empty()) fwrite(exam.pictures.data(), 1, exam.pictures.size(), stdout);
}

void TextReport::InvalidLevel(const LevelPlace& place, Invalidity invalidity,
                              const Examination& exam) {
  if (!toStandardOutput_) return;
  const StoredLevel& level = *place.level;
  // Only these two kinds of invalidity print a line; any other value prints nothing here.
  if (invalidity == Invalidity::kBoxesTargets) {
    printf("!!! Invalid level %d (balls %d != targets %d) lines %d - %d\n", place.position + 1,
           exam.boxCount, exam.targetCount, level.firstLine, level.lastLine);
  } else if (invalidity == Invalidity::kNotClosed) {
    printf("!!! Invalid level %d (not closed) lines %d - %d\n", place.position + 1,
           level.firstLine, level.lastLine);
  }
}

void TextReport::DuplicateLine(const LevelPlace&, const LevelKey& entry, const MatchLine& line) {
  if (!toStandardOutput_) return;
  if (line.dupNumber > 0) printf("dup(%d)", line.dupNumber);
  PrintMatchStart(entry, line.first);
  const LevelKey& candidate = *line.match.candidate;
  printf(" %s %5d (%5d -%5d) ", MarkerText(line.match).c_str(), candidate.levelNumber,
         candidate.firstLine, candidate.lastLine);
  PrintWhere(candidate);
  printf("\n");
}

// The level on the first line of its matches, else 25 blanks.
void TextReport::PrintMatchStart(const LevelKey& entry, bool first) const {
  // The first form is 10+2+5+2+5+1 = 25 characters wide, which is why later lines pad with exactly
  // 25 blanks; the free count, when shown, goes only on the first form.
  if (first) {
    printf("%10d (%5d -%5d)", entry.levelNumber, entry.firstLine, entry.lastLine);
    if (settings_.showFree) printf(" (free %d)", entry.freeBoxCount);
  } else {
    printf("%25s", "");
  }
}

// "***" for a level of the same named file, else "from" and its file.
void TextReport::PrintWhere(const LevelKey& candidate) const {
  if (candidate.DisplayPath().IsEmpty()) {
    printf("***");
  } else {
    printf("from %s", candidate.DisplayPath().Text());
  }
}

// With -C in the collection pass the group report lists them.
void TextReport::SimilarLevel(const LevelPlace&, const LevelKey& entry,
                              const SimilarLine& line) {
  if (!toStandardOutput_ || settings_.ReportsGroups()) return;
  PrintSimilarLine(entry, line);
}

void TextReport::PrintSimilarLine(const LevelKey& entry, const SimilarLine& line) const {
  // simNumber 0 leaves the prefix out, as dupNumber does on duplicate lines.
  if (line.simNumber > 0) printf("sim(%d)", line.simNumber);
  PrintMatchStart(entry, line.first);
  const LevelKey& candidate = *line.match.candidate;
  // The similarity percent, e.g. " 80% ", takes the place of the duplicate line's marker.
  printf(" %d%% %5d (%5d -%5d) ", line.match.percent, candidate.levelNumber,
         candidate.firstLine, candidate.lastLine);
  PrintWhere(candidate);
  printf(" (%d cells differ)\n", line.match.differences);
}

void TextReport::UniqueLine(const LevelPlace&, const LevelKey& entry) {
  if (!toStandardOutput_) return;
  // Three asterisks here, against five in the group report's lines.
  printf("  ***%5d (%5d -%5d)", entry.levelNumber, entry.firstLine, entry.lastLine);
  if (settings_.showFree) printf(" (free %d)", entry.freeBoxCount);
  printf(" is unique\n");
}

// Passed through "%s" so the dashes are printed as text and not read as a format; a
// standard-error-only report writes it too.
void TextReport::CollectionPassEnded() { PrintError("%s", "-------\n"); }

// "  *****%5d (%5d -%5d)" and the optional free-box count: the start of a
// unique line and of a group head's line.
void TextReport::PrintEntryStart(const LevelKey& entry) const {
  printf("  *****%5d (%5d -%5d)", entry.levelNumber, entry.firstLine, entry.lastLine);
  if (settings_.showFree) printf(" (free %d)", entry.freeBoxCount);
}

void TextReport::PrintGroup(const GroupReportItem& item) const {
  // next is shared by every call of the lambda, so item.similar must list its lines level by level
  // in the order head, then each member of the chain; each call prints only the run at next that
  // belongs to its level.
  size_t next = 0;  // the next similar line to print
  auto printSimilarLinesOf = [&](const LevelKey& level) {
    for (; next < item.similar.size() && item.similar[next].level == &level; ++next) {
      PrintSimilarLine(level, item.similar[next].line);
    }
  };
  const LevelKey& head = *item.entry;
  // Every block opens with this empty line, which GroupReport relies on to separate blocks.
  printf("\n");
  PrintEntryStart(head);
  printf(" from %s\n", head.DisplayPath().Text());
  printSimilarLinesOf(head);
  // Members follow the head through next until a null link; with a two-character marker such as
  // "==", "     ==" is 7 characters, like "  *****", so member numbers line up under the head's.
  for (const LevelKey* member = head.next; member != nullptr; member = member->next) {
    printf("     %s%5d (%5d -%5d) from %s\n", GroupMarkerText(member->marker), member->levelNumber,
           member->firstLine, member->lastLine, member->DisplayPath().Text());
    printSimilarLinesOf(*member);
  }
}

// A group, and a level in no group with its similar lines, stands as a
// block that begins with an empty line; the first unique line after a
// block is preceded by an empty line.
void TextReport::GroupReport(const std::vector<GroupReportItem>& items) {
  if (!toStandardOutput_) return;
  // Set after each block and cleared by the first unique line after it; a block after a block adds
  // no line here, since PrintGroup opens each block with one.
  bool blankLinePending = false;
  for (const GroupReportItem& item : items) {
    if (item.kind == GroupItemKind::kUnique) {
      if (blankLinePending) {
        printf("\n");
        blankLinePending = false;
      }
      PrintEntryStart(*item.entry);
      printf(" from %s is unique\n", item.entry->DisplayPath().Text());
    } else {
      PrintGroup(item);
      blankLinePending = true;
    }
  }
}

void TextReport::NameLibraries(const std::vector<std::string>& folders) {
  // Until this is called the hint says "Collections directory"; {"libs/main", "extra/"} gives "the
  // library folders libs/main, extra/", and one folder takes the singular.
  emptyCollectionPlace_ = folders.size() == 1 ? "the library folder " : "the library folders ";
  for (size_t i = 0; i < folders.size(); ++i) {
    emptyCollectionPlace_ += (i == 0 ? "" : ", ") + folders[i];
  }
}

void TextReport::CollectionTotals(const RunCounters& counters, bool noLevels) {
  if (!toStandardOutput_) return;
  printf("\nTotal number of levels: %d\n", counters.totalLevels);
  // Unique and duplicate counts appear only when some level was a duplicate, and the group count
  // only when a group was formed.
  if (counters.duplicateLevels != 0) {
    printf("Total number of unique levels: %d\n", counters.uniqueLevels);
    printf("Total number of duplicate levels: %d\n", counters.duplicateLevels);
    if (counters.duplicateGroups != 0) {
      printf("Total number of duplicate groups: %d\n", counters.duplicateGroups);
    }
  }
  // Only a pass that compared its levels looked for similar ones.
  if (settings_.checkCollection) PrintSimilarTotal(counters);
  // The hint names emptyCollectionPlace_, as set by NameLibraries or left at its default.
  if (noLevels) {
    printf("\n\nNo levels found!\nPlease put some levels in %s!\n",
           emptyCollectionPlace_.c_str());
  }
}

void TextReport::ArgumentTotals(const char* argument, const RunCounters& counters) {
  if (!toStandardOutput_) return;
  printf("\nTotal number of levels in %s: %d\n", argument, counters.totalLevels);
  // kinds counts the invalid categories printed; their sum gets a line only when more than one
  // appears, since a single kind already shows the total.
  int kinds = 0;
  if (counters.noManLevels != 0) {
    // Label plus width makes 26 characters in each of these lines (19+7, 22+4, 18+8, 19+7), so all
    // counts end in the same column.
    printf("      levels without man:%7u\n", static_cast<unsigned>(counters.noManLevels));
    ++kinds;
  }
  if (counters.boxTargetLevels != 0) {
    printf("      levels box != target: %4u\n", static_cast<unsigned>(counters.boxTargetLevels));
    ++kinds;
  }
  if (counters.notClosedLevels != 0) {
    printf("      not closed levels:%8u\n", static_cast<unsigned>(counters.notClosedLevels));
    ++kinds;
  }
  if (kinds > 1) {
    unsigned invalid = static_cast<unsigned>(counters.noManLevels + counters.boxTargetLevels +
                                             counters.notClosedLevels);
    printf("      all invalid levels:%7u\n", invalid);
  }
  if (counters.duplicateLevels != 0) {
    printf("Total number of unique levels: %d\n", counters.uniqueLevels);
    printf("Total number of duplicate levels: %d\n", counters.duplicateLevels);
  }
  PrintSimilarTotal(counters);
}

void TextReport::PrintSimilarTotal(const RunCounters& counters) const {
  // The line appears whenever similar levels were searched for (a positive percent), even when the
  // count is zero.
  if (settings_.similarPercent > 0) {
    printf("Total number of similar levels: %d\n", counters.similarLevels);
  }
}

// These go to standard error at once, as they always have, without waiting
// for standard output.
void TextReport::DumpFileTrouble(DumpTrouble trouble, const char* path) {
  switch (trouble) {
    case DumpTrouble::kCannotCreate:
      fprintf(stderr, "Can not create <%s>!\n", path);
      break;
    case DumpTrouble::kNotEmpty:
      fprintf(stderr, "File <%s> is not empty!\n", path);
      break;
    case DumpTrouble::kCannotWrite:
      fprintf(stderr, "Can not write <%s>!\n", path);
      break;
    case DumpTrouble::kDamagedIndex:
      fprintf(stderr, "Index <%s> is damaged: rebuilt\n", path);
      break;
    case DumpTrouble::kSameFile:
      fprintf(stderr, "Can not write the dump and a report into the same file <%s>!\n",
              path);
      break;
  }
}

// Writes out whatever printf still holds in its buffer before the run ends.
void TextReport::RunEnded() { fflush(stdout); }
