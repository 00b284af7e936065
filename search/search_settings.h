// The settings of a pass that the duplicate search reads: what is reported,
// what is compared, what is dumped. The command line fills them (the
// front end's RunConfig extends this record with what only it needs). Each
// pass (the collection pass, and each named argument, after the options
// that act by their position) gets them as a value of its own
// (CollectionRun::BeginPass), which its reports hear as well.
#ifndef SOKOTWIN_SEARCH_SEARCH_SETTINGS_H_
#define SOKOTWIN_SEARCH_SEARCH_SETTINGS_H_

#include <cstdint>

#include "base/vstring.h"
#include "geometry/geometry_options.h"

// Which levels go into the dump file, with which of their lines.
enum class DumpMode {
  kNone,
  kUnique,           // -u: unique levels, each with the lines that follow it
  kUniquePreceded,   // -U: unique levels, each with the lines before it
  kMatched,          // -l: the earlier level of every printed match
  kAll,              // -L: every level, as read
};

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
  StripMode stripMode = StripMode::kNone;
  CompareMode compareMode = CompareMode::kDefault;
  int32_t targetThreshold = 0;
  bool checkCollection = false;
  bool groupReport = false;
  bool includeInvalid = false;
  bool showFree = false;
  DumpMode dumpMode = DumpMode::kNone;
  Range boxRange{-1, -1};    // negative bound: open
  Range freeRange{-1, -1};   // negative bound: open
  Range rowRange{0, 0};      // 0: open
  Range colRange{0, 0};      // 0: open
  VString authorFilter;
  VString titleFilter;
  Picture cleanedPrint = Picture::kNone;     // -d, -D
  Picture normalizedPrint = Picture::kNone;  // -n, -N
  bool namedPass = false;
  // --cross: a named file's levels also meet those of the named files read
  // before it.
  bool crossNamedFiles = false;
  // --similar: levels that differ in a few cells are reported at this
  // similarity in percent (50 to 99); 0: not looked for.
  int32_t similarPercent = 0;
  // Each level's identity is said (--json): it is worked out as the level
  // is read.
  bool levelIdentities = false;
  // A report draws the levels (--html): each examination keeps its grid as
  // compared.
  bool keepComparedGrids = false;

  GeometryOptions Geometry() const {
    GeometryOptions options;
    options.compareMode = compareMode;
    options.stripMode = stripMode;
    options.cleanedPrint = cleanedPrint;
    options.normalizedPrint = normalizedPrint;
    options.keepComparedGrid = keepComparedGrids;
    return options;
  }
  // -C in the collection pass: the group report judges the levels and
  // lists their duplicates and their similar levels, not each level's lines.
  bool ReportsGroups() const { return groupReport && !namedPass; }
  // The counts of boxes and targets mean something: -E and -T count none.
  bool CountsBoxesAndTargets() const {
    return compareMode != CompareMode::kEmptySpaces && compareMode != CompareMode::kTargetsOnly;
  }
};

#endif  // SOKOTWIN_SEARCH_SEARCH_SETTINGS_H_
