// Run totals, per-argument totals and the duplicate-group report (see
// run_summary.h).
#include "app/run_summary.h"

std::vector<GroupReportItem> BuildGroupReport(const SearchSettings& settings,
                                              RunCounters* totals,
                                              const KeyIndex& allEntries) {
  std::vector<GroupReportItem> items;
  for (uint32_t i = 0; i < allEntries.Count(); ++i) {
    const LevelKey* entry = allEntries.At(i);
    if (entry->group == 0) {
      totals->uniqueLevels += 1;
      if (settings.reportUnique) items.push_back({entry, true});
    } else if (entry->marker == 0 && settings.reportDuplicates) {
      // A head: it counts as unique, each member of its chain as a duplicate.
      totals->uniqueLevels += 1;
      totals->duplicateGroups += 1;
      for (const LevelKey* member = entry->next; member != nullptr; member = member->next) {
        totals->duplicateLevels += 1;
      }
      items.push_back({entry, false});
    }
  }
  return items;
}

void ReportCollectionSummary(const SearchSettings& settings, const RunCounters& counted,
                             const KeyIndex& allEntries, RunReport* report) {
  RunCounters totals = counted;
  if (settings.groupReport) report->GroupReport(BuildGroupReport(settings, &totals, allEntries));
  report->CollectionTotals(totals, allEntries.Count() == 0);
}

void ReportArgumentSummary(const RunCounters& counters, const char* argument,
                           RunReport* report) {
  report->ArgumentTotals(argument, counters);
}
