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
// entries in the order they were entered; similar: the similar lines of
// those that have any (-C --similar). The totals said are counted plus
// what the group report counts.
void ReportCollectionSummary(const SearchSettings& settings, const RunCounters& counted,
                             const KeyIndex& allEntries, const SimilarLinesByEntry& similar,
                             RunReport* report);

// The duplicate groups of -C: the unique entries, the heads and the levels
// in no group with similar levels that are shown, in entry order. Adds to
// totals every unique entry, and the heads and members of the groups when
// duplicates are reported; the levels whose similar lines it lists are
// the similar levels (in place of what totals held), and a level with
// similar lines is not unique.
std::vector<GroupReportItem> BuildGroupReport(const SearchSettings& settings,
                                              RunCounters* totals, const KeyIndex& allEntries,
                                              const SimilarLinesByEntry& similar);

// Totals of one named argument (text as given on the command line).
void ReportArgumentSummary(const RunCounters& counters, const char* argument,
                           RunReport* report);

#endif  // SOKOTWIN_APP_RUN_SUMMARY_H_
