// Run totals, per-argument totals and the duplicate-group report (see
// run_summary.h).
#include "app/run_summary.h"

#include <cstdio>

namespace {

// "  *****%5d (%5d -%5d)" and the optional free-box count: the start of a
// unique line and of a group head's line.
void PrintEntryStart(const SearchSettings& settings, const LevelKey* entry) {
  printf("  *****%5d (%5d -%5d)", entry->levelNumber, entry->firstLine, entry->lastLine);
  if (settings.showFree) printf(" (free %d)", entry->freeBoxCount);
}

void PrintGroup(const SearchSettings& settings, RunCounters* counters, const LevelKey* head) {
  printf("\n");
  PrintEntryStart(settings, head);
  printf(" from %s\n", head->displayPath.Text());
  counters->uniqueLevels += 1;
  counters->duplicateGroups += 1;
  for (const LevelKey* member = head->next; member != nullptr; member = member->next) {
    counters->duplicateLevels += 1;
    char second = member->marker == '#' ? '#' : '=';
    printf("     %c%c%5d (%5d -%5d) from %s\n", member->marker, second, member->levelNumber,
           member->firstLine, member->lastLine, member->displayPath.Text());
  }
}

}  // namespace

void PrintGroupReport(const SearchSettings& settings, RunCounters* counters,
                      const VPtrArray<LevelKey>& allEntries) {
  bool blankLinePending = false;
  for (uint32_t i = 0; i < allEntries.Count(); ++i) {
    const LevelKey* entry = allEntries[i];
    if (entry->group == 0) {
      counters->uniqueLevels += 1;
      if (settings.reportUnique) {
        if (blankLinePending) {
          printf("\n");
          blankLinePending = false;
        }
        PrintEntryStart(settings, entry);
        printf(" from %s is unique\n", entry->displayPath.Text());
      }
    } else if (entry->marker == 0 && settings.reportDuplicates) {
      PrintGroup(settings, counters, entry);
      blankLinePending = true;
    }
  }
}

void PrintCollectionSummary(const SearchSettings& settings, RunCounters* counters,
                            const VPtrArray<LevelKey>& allEntries, uint32_t indexedLevels) {
  if (settings.groupReport) PrintGroupReport(settings, counters, allEntries);
  printf("\nTotal number of levels: %d\n", counters->totalLevels);
  if (counters->duplicateLevels != 0) {
    printf("Total number of unique levels: %d\n", counters->uniqueLevels);
    printf("Total number of duplicate levels: %d\n", counters->duplicateLevels);
    if (counters->duplicateGroups != 0) {
      printf("Total number of duplicate groups: %d\n", counters->duplicateGroups);
    }
  }
  if (indexedLevels == 0) {
    printf("\n\nNo levels found!\nPlease put some levels in Collections directory!\n");
  }
}

void PrintArgumentSummary(const RunCounters& counters, const char* argument) {
  printf("\nTotal number of levels in %s: %d\n", argument, counters.totalLevels);
  int kinds = 0;
  if (counters.noManLevels != 0) {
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
}
