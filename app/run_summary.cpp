// Run totals, per-argument totals and the duplicate-group report (see
// run_summary.h).
#include "app/run_summary.h"

std::vector<GroupReportItem> BuildGroupReport(const SearchSettings& settings,
                                              RunCounters* counters,
                                              const KeyIndex& allEntries) {
  std::vector<GroupReportItem> items;
  for (uint32_t i = 0; i < allEntries.Count(); ++i) {
    const LevelKey* entry = allEntries.At(i);
    if (entry->group == 0) {
      counters->uniqueLevels += 1;
      if (settings.reportUnique) items.push_back({entry, true});
    } else if (entry->marker == 0 && settings.reportDuplicates) {
      // A head: it counts as unique, each member of its chain as a duplicate.
      counters->uniqueLevels += 1;
      counters->duplicateGroups += 1;
      for (const LevelKey* member = entry->next; member != nullptr; member = member->next) {
        counters->duplicateLevels += 1;
      }
      items.push_back({entry, false});
    }
  }
  return items;
}

void ReportCollectionSummary(const SearchSettings& settings, RunCounters* counters,
                             const KeyIndex& allEntries, RunReport* report) {
  if (settings.groupReport) report->GroupReport(BuildGroupReport(settings, counters, allEntries));
  report->CollectionTotals(*counters, allEntries.Count() == 0);
}

void ReportArgumentSummary(const RunCounters& counters, const char* argument,
                           RunReport* report) {
  report->ArgumentTotals(argument, counters);
}
