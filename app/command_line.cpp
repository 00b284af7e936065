// First scan, checks and positional options of the command line (see
// command_line.h).
#include "app/command_line.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/long_options.h"
#include "app/number_parsing.h"
#include "base/path_rules.h"

namespace {

// FindConflict returns these messages and ReadCommandLine prints them unchanged; the tests compare
// them byte for byte.
const char kMixedGroupAndDump[] =
    "Do not mix -C and -u, -U, -l, please use lowercase -c instead\n";
const char kMixedCompareModes[] = "Do not mix -T, -E, -i\n";
const char kMixedLibraryAndFolder[] =
    "Do not mix --library and -cFolderName or -c!, please give every library with --library\n";

// The box and free-box ranges treat a negative bound as open, the size
// ranges a bound of 0.
const int32_t kOpenCountBound = -1;
const int32_t kOpenSizeBound = 0;

// Sets the mode even when fileName is empty, as for a bare -u. SettleConfig drops such a mode
// later, but FindConflict sees it first, so -C with a bare -u still conflicts. A later dump option
// replaces both the mode and the name.
void SetDump(RunConfig* config, DumpMode mode, const char* fileName) {
  config->dumpMode = mode;
  config->dumpFileName.Assign(fileName);
}

// -t alone strips boxes and targets; with text after it, it filters titles.
void ApplyTitleOption(RunConfig* config, const char* arg) {
  if (arg[2] == 0) {
    config->stripMode = StripMode::kBoxesAndTargets;
  } else {
    config->titleFilter.Assign(arg + 2);
  }
}

// -c alone compares the collection with itself; with text it names the
// collection folder ("!" for none).
void ApplyCollectionOption(RunConfig* config, const char* arg) {
  if (arg[2] == 0) {
    config->checkCollection = true;
  } else {
    SetCollectionFolder(config, arg + 2);
    config->collectionFolderGiven = true;
  }
}

// A bare -T puts the threshold back to 0, so -T12 followed by -T ends with 0. Any text after -T
// goes to ParseSignedNumber as it stands.
void ApplyTargetsOption(RunConfig* config, const char* arg) {
  config->targetsOnlyGiven = true;
  config->targetThreshold = arg[2] == 0 ? 0 : ParseSignedNumber(arg + 2);
}

// -f with a range bounds the free boxes of dumped levels; without one it
// shows the free-box count in the report lines.
void ApplyFreeOption(RunConfig* config, const char* arg) {
  // ParseRange returns the count of characters it consumed, so 0 means there was no range text.
  // For example, -f sets showFree, while -f2 sets freeRange to 2..2 and leaves showFree alone.
  if (ParseRange(arg + 2, &config->freeRange, kOpenCountBound) == 0) config->showFree = true;
}

// -sRxC: rows, one optional 'x', columns.
void ApplySizeOption(RunConfig* config, const char* arg) {
  // The consumed count moves rest past the row part. For -s3-4x5-6, the rows read "3-4", the 'x'
  // is stepped over, and the columns read "5-6".
  const char* rest = arg + 2;
  rest += ParseRange(rest, &config->rowRange, kOpenSizeBound);
  if (*rest == 'x') ++rest;
  ParseRange(rest, &config->colRange, kOpenSizeBound);
}

}  // namespace

bool ApplyOption(RunConfig* config, const char* arg) {
  // An argument that does not start with '-' gets letter 0 and falls to default. value is formed
  // only when a second character exists, so for "-" it never points past the terminator.
  char letter = arg[0] == '-' ? arg[1] : 0;
  const char* value = letter != 0 ? arg + 2 : "";  // the text glued to the option
  switch (letter) {
    case '*': config->showAllMatches = true; break;
    case '0': config->reportUnique = false; break;
    case '=':
      config->reportDuplicates = false;
      config->reportUnique = true;
      break;
    case 'm': config->reportManMoved = true; break;
    case 'b': config->stripMode = StripMode::kBoxes; break;
    case 't': ApplyTitleOption(config, arg); break;
    case 'a': config->authorFilter.Assign(value); break;
    case 'i': config->innerWallsGiven = true; break;
    case 'E': config->emptyOnlyGiven = true; break;
    case 'T': ApplyTargetsOption(config, arg); break;
    // Accepted without effect, so the scan does not reject them. Because -1 changes nothing here,
    // -* followed by -1 still leaves showAllMatches true in RunConfig.
    case '1':  // these act by position, in the named pass
    case 'd':
    case 'D':
    case 'n':
    case 'N':
      break;
    case 'c': ApplyCollectionOption(config, arg); break;
    // -C is -* and -c together plus the grouped report. FindConflict forbids it alongside any dump
    // option.
    case 'C':
      config->showAllMatches = true;
      config->checkCollection = true;
      config->groupReport = true;
      break;
    case 'I': config->includeInvalid = true; break;
    case 'u': SetDump(config, DumpMode::kUnique, value); break;
    case 'U': SetDump(config, DumpMode::kUniquePreceded, value); break;
    case 'l': SetDump(config, DumpMode::kMatched, value); break;
    case 'L': SetDump(config, DumpMode::kAll, value); break;
    case '$': ParseRange(value, &config->boxRange, kOpenCountBound); break;
    case 'f': ApplyFreeOption(config, arg); break;
    case 's': ApplySizeOption(config, arg); break;
    // For "--", value is empty and the long options reject it, so "--" is reported as invalid.
    case '-': return ApplyLongOption(config, value);
    default: return false;
  }
  return true;
}

const char* ScanOptions(int argc, const char* const* argv, RunConfig* config) {
  // Starts at 1 to skip the program name. Arguments without a leading '-', empty ones included,
  // are files left for the named pass.
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] != '-') continue;
    // The first invalid option ends the scan; options before it stay applied to config.
    if (!ApplyOption(config, argv[i])) return argv[i];
    // --help or --version was met: nothing after it is looked at, and null is returned, so no
    // error is reported.
    if (config->infoRequest != InfoRequest::kNone) break;
  }
  return nullptr;
}

const char* FindConflict(const RunConfig& config) {
  // The checks run in this order, so with several conflicts only the first message is given. For
  // example, -C -u -E -i reports the -C message.
  if (config.groupReport && config.dumpMode != DumpMode::kNone) return kMixedGroupAndDump;
  // Each flag counts as 0 or 1, so any two of -E, -T and -i add up to more than one.
  int compareOptions = int{config.emptyOnlyGiven} + int{config.targetsOnlyGiven} +
                       int{config.innerWallsGiven};
  if (compareOptions > 1) return kMixedCompareModes;
  // The libraries take the collection folder's place; -c! would read none.
  if (!config.libraryFolders.empty() && config.collectionFolderGiven) {
    return kMixedLibraryAndFolder;
  }
  return nullptr;
}

void SettleConfig(RunConfig* config) {
  // The order of this chain matters only if more than one flag is set, and ReadCommandLine has
  // rejected that before calling here.
  if (config->emptyOnlyGiven) {
    config->compareMode = CompareMode::kEmptySpaces;
  } else if (config->targetsOnlyGiven) {
    config->compareMode = CompareMode::kTargetsOnly;
  } else if (config->innerWallsGiven) {
    config->compareMode = CompareMode::kInternalWallsOff;
  } else {
    config->compareMode = CompareMode::kDefault;
  }
  // Drops the mode left by a bare -u, -U, -l or -L, so nothing is dumped without a file name.
  if (config->dumpFileName.IsEmpty()) config->dumpMode = DumpMode::kNone;
}

bool ReadCommandLine(int argc, const char* const* argv, RunConfig* config) {
  // Invalid options go to standard error whatever --json says.
  if (const char* invalid = ScanOptions(argc, argv, config)) {
    fprintf(stderr, "invalid option >>>%s<<<\n", invalid);
    return false;
  }
  // Skips both the checks and SettleConfig. As a result, --help after conflicting options still
  // succeeds, and dumpMode and compareMode stay as the scan left them.
  if (config->infoRequest != InfoRequest::kNone) return true;
  if (const char* conflict = FindConflict(*config)) {
    // Standard output is the JSON report's alone with --json=-.
    fputs(conflict, config->JsonReplacesText() ? stderr : stdout);
    return false;
  }
  // Reached only without conflicts, so compareMode comes from at most one flag.
  SettleConfig(config);
  return true;
}

bool JsonTakesStandardOutput(int argc, const char* const* argv) {
  // Uses a separate config, so this can run before ReadCommandLine. The invalid option it returns
  // is ignored, but the scan still stops there: "-x --json=-" gives false, while "--json=- -x"
  // gives true.
  RunConfig scan;
  ScanOptions(argc, argv, &scan);
  return scan.JsonReplacesText() && scan.infoRequest == InfoRequest::kNone;
}

void SetCollectionFolder(RunConfig* config, const char* folder) {
  std::string name = CollectionFolderName(folder);
  // The length is passed from the std::string that CollectionFolderName built.
  config->collectionFolder.Assign(name.c_str(), static_cast<int>(name.size()));
}

SearchSettings NamedPassSettings(const SearchSettings& settings) {
  // A copy, so the command line's own settings stay as they were. reportUnique comes back even
  // after a -0 on the command line.
  SearchSettings named = settings;
  named.reportUnique = true;
  named.namedPass = true;
  return named;
}

bool ApplyPositionalOption(SearchSettings* settings, const char* arg) {
  // Files, folders, patterns and empty arguments are the arguments that do not begin with '-'.
  if (arg[0] != '-') return false;
  // Only exact texts act here: -0abc or -nx count as options but change nothing. -1, which the
  // first scan ignores, turns showAllMatches off from this point on.
  if (strcmp(arg, "-0") == 0) {
    settings->reportUnique = false;
  } else if (strcmp(arg, "-*") == 0) {
    settings->showAllMatches = true;
  } else if (strcmp(arg, "-1") == 0) {
    settings->showAllMatches = false;
  } else if (strcmp(arg, "-D") == 0 || strcmp(arg, "-d") == 0) {
    settings->cleanedPrint = arg[1] == 'D' ? Picture::kAddedWallsMarked : Picture::kPlain;
  } else if (strcmp(arg, "-N") == 0 || strcmp(arg, "-n") == 0) {
    settings->normalizedPrint = arg[1] == 'N' ? Picture::kAddedWallsMarked : Picture::kPlain;
  } else if (strcmp(arg, "-=") == 0) {
    settings->reportDuplicates = false;
    settings->reportUnique = true;
  }
  // Also true for options this pass leaves alone, so the caller never treats a '-' argument as a
  // file.
  return true;
}
