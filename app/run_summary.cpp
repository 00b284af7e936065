// Run totals, per-argument totals and the duplicate-group report (see
// run_summary.h).
#include "app/run_summary.h"

namespace {

// Appends the similar lines of level, if it has any, numbering its first
// line with the next "sim(n)" and counting the level in totals.
void AddSimilarLines(const LevelKey* level, const SimilarLinesByEntry& similar,
                     RunCounters* totals, GroupReportItem* item) {
  auto found = similar.find(level);
  if (found == similar.end()) return;
  totals->similarLevels += 1;
  bool first = true;
  for (const SimilarLine& line : found->second) {
    GroupSimilarLine shown{level, line};
    shown.line.first = first;
    shown.line.simNumber = first ? totals->similarLevels : 0;
    item->similar.push_back(std::move(shown));
    first = false;
  }
}

}  // namespace

std::vector<GroupReportItem> BuildGroupReport(const SearchSettings& settings,
                                              RunCounters* totals, const KeyIndex& allEntries,
                                              const SimilarLinesByEntry& similar) {
  // The report numbers and counts the similar levels it lists.
  totals->similarLevels = 0;
  std::vector<GroupReportItem> items;
  for (uint32_t i = 0; i < allEntries.Count(); ++i) {
    const LevelKey* entry = allEntries.At(i);
    // A level with similar levels is not unique, as without -C.
    const bool alike = similar.count(entry) != 0;
    if (entry->group == 0) {
      if (alike) {
        GroupReportItem item{entry, GroupItemKind::kSimilar, {}};
        AddSimilarLines(entry, similar, totals, &item);
        items.push_back(std::move(item));
        continue;
      }
      totals->uniqueLevels += 1;
      if (settings.reportUnique) items.push_back({entry, GroupItemKind::kUnique, {}});
    } else if (entry->marker == 0 && settings.reportDuplicates) {
      // A head: it counts as unique, each member of its chain as a duplicate.
      if (!alike) totals->uniqueLevels += 1;
      totals->duplicateGroups += 1;
      GroupReportItem item{entry, GroupItemKind::kGroup, {}};
      AddSimilarLines(entry, similar, totals, &item);
      for (const LevelKey* member = entry->next; member != nullptr; member = member->next) {
        totals->duplicateLevels += 1;
        AddSimilarLines(member, similar, totals, &item);
      }
      items.push_back(std::move(item));
    }
  }
  return items;
}

void ReportCollectionSummary(const SearchSettings& settings, const RunCounters& counted,
                             const KeyIndex& allEntries, const SimilarLinesByEntry& similar,
                             RunReport* report) {
  RunCounters totals = counted;
  if (settings.groupReport) {
    report->GroupReport(BuildGroupReport(settings, &totals, allEntries, similar));
  }
  report->CollectionTotals(totals, allEntries.Count() == 0);
}

void ReportArgumentSummary(const RunCounters& counters, const char* argument,
                           RunReport* report) {
  report->ArgumentTotals(argument, counters);
}
