// What a run found, printed at two points: after the collection pass (the
// group report of -C, the run totals and a hint when the collection gave no
// level) and after each named argument (its totals and the statistics of
// its invalid levels).
#ifndef SOKOTWIN_APP_RUN_SUMMARY_H_
#define SOKOTWIN_APP_RUN_SUMMARY_H_

#include <cstdint>

#include "base/ptr_array.h"
#include "geometry/level_key.h"
#include "search/run_counters.h"
#include "search/search_settings.h"

// allEntries: the collection's entries in the order they were entered;
// indexedLevels: how many entries the collection's sorted index holds. The
// group report adds its heads and members to the counters it prints.
void PrintCollectionSummary(const SearchSettings& settings, RunCounters* counters,
                            const VPtrArray<LevelKey>& allEntries, uint32_t indexedLevels);

// The duplicate groups of -C: unique entries and, for every head, the head
// and its chain of members.
void PrintGroupReport(const SearchSettings& settings, RunCounters* counters,
                      const VPtrArray<LevelKey>& allEntries);

// Totals of one named argument (text as given on the command line).
void PrintArgumentSummary(const RunCounters& counters, const char* argument);

#endif  // SOKOTWIN_APP_RUN_SUMMARY_H_
