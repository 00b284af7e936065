// The settings of a run that the duplicate search reads: what is reported,
// what is compared, what is dumped. The command line fills them (the
// front end's RunConfig extends this record with what only it needs).
#ifndef SOKOTWIN_SEARCH_SEARCH_SETTINGS_H_
#define SOKOTWIN_SEARCH_SEARCH_SETTINGS_H_

#include <cstdint>

#include "base/vstring.h"
#include "geometry/geometry_options.h"

// A (low, high) bound pair as the range options give it.
struct Range {
  int32_t low;
  int32_t high;
};

struct SearchSettings {
  bool reportUnique = true;
  bool reportDuplicates = true;
  bool showAllMatches = false;
  bool reportManMoved = false;
  int stripMode = 0;        // 1: boxes removed (-b); 2: boxes and targets (-t)
  char compareMode = 0;     // 'E', 'T', 'i' or 0
  int32_t targetThreshold = 0;
  bool checkCollection = false;
  bool groupReport = false;
  bool includeInvalid = false;
  bool showFree = false;
  int dumpMode = 0;          // 1 -u, 2 -U, -1 -l, -2 -L, 0 none
  Range boxRange{-1, -1};    // negative bound: open
  Range freeRange{-1, -1};   // negative bound: open
  Range rowRange{0, 0};      // 0: open
  Range colRange{0, 0};      // 0: open
  VString authorFilter;
  VString titleFilter;
  char cleanedPrint = 0;     // 'd', 'D' or 0
  char normalizedPrint = 0;  // 'n', 'N' or 0
  bool namedPass = false;

  GeometryOptions Geometry() const {
    GeometryOptions options;
    options.compareMode = compareMode;
    options.stripMode = stripMode;
    options.cleanedPrint = cleanedPrint;
    options.normalizedPrint = normalizedPrint;
    return options;
  }
};

#endif  // SOKOTWIN_SEARCH_SEARCH_SETTINGS_H_
