// What a run found, said at two points: after the collection pass (the
// group report of -C, the run totals and a hint when the collection gave no
// level) and after each named argument (its totals and the statistics of
// its invalid levels). This decides what is said and counts it; the run's
// report says it.
#ifndef SOKOTWIN_APP_RUN_SUMMARY_H_
#define SOKOTWIN_APP_RUN_SUMMARY_H_

#include <vector>

#include "search/key_index.h"
#include "search/run_counters.h"
#include "search/run_report.h"
#include "search/search_settings.h"

// counted: what the collection pass counted; allEntries: the collection's
// entries in the order they were entered. The totals said are counted plus
// what the group report counts.
void ReportCollectionSummary(const SearchSettings& settings, const RunCounters& counted,
                             const KeyIndex& allEntries, RunReport* report);

// The duplicate groups of -C: the unique entries and the heads that are
// shown, in entry order; adds to totals every unique entry, and the heads
// and members of the groups when duplicates are reported.
std::vector<GroupReportItem> BuildGroupReport(const SearchSettings& settings,
                                              RunCounters* totals,
                                              const KeyIndex& allEntries);

// Totals of one named argument (text as given on the command line).
void ReportArgumentSummary(const RunCounters& counters, const char* argument,
                           RunReport* report);

#endif  // SOKOTWIN_APP_RUN_SUMMARY_H_
