// The level counters of a pass (the collection pass, or one named
// argument) that the reports and totals print.
#ifndef SOKOTWIN_SEARCH_RUN_COUNTERS_H_
#define SOKOTWIN_SEARCH_RUN_COUNTERS_H_

#include <cstdint>

struct RunCounters {
  int32_t totalLevels = 0;      // levels entered for comparison (had a man)
  int32_t uniqueLevels = 0;
  int32_t duplicateLevels = 0;
  int32_t duplicateGroups = 0;  // groups printed by the group report
  int32_t noManLevels = 0;
  int32_t boxTargetLevels = 0;
  int32_t notClosedLevels = 0;
  int32_t similarLevels = 0;    // levels given similar lines (--similar)
};

#endif  // SOKOTWIN_SEARCH_RUN_COUNTERS_H_
