// The table of long options and their reading (see long_options.h).
#include "app/long_options.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/number_parsing.h"

namespace {

// The value is ignored: ApplyLongOption reaches this only with a null value, because the help row
// has no valueName.
bool AskForHelp(RunConfig* config, const char*) {
  config->infoRequest = InfoRequest::kHelp;
  return true;
}

bool AskForVersion(RunConfig* config, const char*) {
  config->infoRequest = InfoRequest::kVersion;
  return true;
}

bool CrossNamedFiles(RunConfig* config, const char*) {
  config->crossNamedFiles = true;
  return true;
}

// An empty name names no folder.
bool AddLibrary(RunConfig* config, const char* folder) {
  // folder is dereferenced without a null check; ApplyLongOption never passes null here, because
  // the library row names FOLDER and is not value-optional.
  if (*folder == 0) return false;
  config->libraryFolders.emplace_back(folder);
  return true;
}

// --json=FILE, or --json=- for standard output; an empty name is refused.
bool SetJsonReport(RunConfig* config, const char* value) {
  if (*value == 0) return false;
  config->jsonName.Assign(value);
  config->levelIdentities = true;  // the JSON report says each level's identity
  return true;
}

// --index=FILE; an empty name is refused.
bool SetIndex(RunConfig* config, const char* value) {
  if (*value == 0) return false;
  config->indexName.Assign(value);
  return true;
}

bool AskForExitCode(RunConfig* config, const char*) {
  config->duplicateExitCode = true;
  return true;
}

// --html=FILE: a file only (the page is no report for a terminal); an
// empty name and "-" are refused.
bool SetHtmlReport(RunConfig* config, const char* value) {
  // kStandardOutputName is the name JsonDestination::Open treats as standard output; for the page
  // it is refused outright.
  if (*value == 0 || strcmp(value, kStandardOutputName) == 0) return false;
  config->htmlName.Assign(value);
  config->keepComparedGrids = true;  // the page draws what cleaning took away
  return true;
}

// --threads=N: digits only, from 1 to kMaxThreads.
bool SetThreads(RunConfig* config, const char* value) {
  int32_t count = 0;
  // ParseNumber clamps rather than wraps, so "4294967297" reads as INT32_MAX and fails the upper
  // bound. value[used] != 0 rejects trailing text such as "2 ". used == 0 rejects an empty or
  // signed value such as "+2".
  const int used = ParseNumber(value, &count);
  if (used == 0 || value[used] != 0 || count < 1 || count > kMaxThreads) return false;
  config->threads = count;
  return true;
}

// --similar, or --similar=P: P digits only, from 50 to 99; 85 without.
bool SetSimilar(RunConfig* config, const char* value) {
  constexpr int32_t kDefaultPercent = 85;
  // A null value means a bare --similar, which is accepted only because this row sets
  // valueOptional. "--similar=" instead gives an empty, non-null value; it has zero digits and is
  // refused below.
  if (value == nullptr) {
    config->similarPercent = kDefaultPercent;
    return true;
  }
  int32_t percent = 0;
  const int used = ParseNumber(value, &percent);
  if (used == 0 || value[used] != 0 || percent < 50 || percent > 99) return false;
  config->similarPercent = percent;
  return true;
}

// The table is scanned in order. The length check before strncmp makes the match whole: "fla"
// (length 3) and "flagx" (length 5) both miss "flag".
const LongOption* FindLongOption(const LongOption* table, size_t count, const char* name,
                                 size_t length) {
  for (size_t i = 0; i < count; ++i) {
    const LongOption& option = table[i];
    if (strlen(option.name) == length && strncmp(option.name, name, length) == 0) return &option;
  }
  return nullptr;
}

}  // namespace

// Rows print in this order under --help. The last field, valueOptional, defaults to false and is
// set only on the similar row.
const LongOption kLongOptions[] = {
    {"help", nullptr, "show this help with the long options, and stop.", AskForHelp},
    {"version", nullptr, "show the version lines only, and stop.", AskForVersion},
    {"cross", nullptr, "compare each named file also with the named files read before it.",
     CrossNamedFiles},
    {"library", "FOLDER",
     "read the library from FOLDER instead of 'Collections' (repeat it for more).", AddLibrary},
    {"json", "FILE",
     "write the report as JSON lines into FILE too (new or empty; - = standard output, no "
     "text).",
     SetJsonReport},
    {"html", "FILE",
     "write the report as an HTML page with the levels drawn into FILE too (new or empty).",
     SetHtmlReport},
    {"threads", "N",
     "read and examine files on N threads (1 to 256; default: one per core); the output is "
     "the same.",
     SetThreads},
    {"similar", "P",
     "also report levels that differ in at most 100-P percent of their cells (P 50 to 99; "
     "default 85).",
     SetSimilar, true},
    {"index", "FILE",
     "keep what the collection pass found in FILE, and take unchanged library files from it; "
     "the output is the same.",
     SetIndex},
    {"exit-code", nullptr,
     "end with exit code 2 when a level of the named files is reported as a duplicate, 0 "
     "when none is.",
     AskForExitCode},
};
// Counted from the array itself, so adding a row needs no other change.
const size_t kLongOptionCount = sizeof kLongOptions / sizeof kLongOptions[0];

bool ApplyLongOption(RunConfig* config, const char* text, const LongOption* table,
                     size_t count) {
  // The first '=' splits the name from the value, so "count=a=b" gives the name "count" and the
  // value "a=b". An empty text has length 0 and matches no row.
  const char* equals = strchr(text, '=');
  size_t nameLength = equals != nullptr ? static_cast<size_t>(equals - text) : strlen(text);
  const LongOption* option = FindLongOption(table, count, text, nameLength);
  if (option == nullptr) return false;
  const bool takesValue = option->valueName != nullptr;
  const bool hasValue = equals != nullptr;
  // A value is refused where the row takes none, and its absence is refused where the row requires
  // one. A bare "threads" therefore fails here before SetThreads runs, while a bare "similar"
  // passes with a null value.
  if (hasValue ? !takesValue : takesValue && !option->valueOptional) return false;
  // Whenever '=' was present the value is non-null, though it may be empty.
  return option->apply(config, equals != nullptr ? equals + 1 : nullptr);
}

void PrintLongOptionHelp(const LongOption* table, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const LongOption& option = table[i];
    // The optional form is tested first because such rows also carry a valueName; the similar row
    // prints as '--similar[=P]'.
    if (option.valueName != nullptr && option.valueOptional) {
      printf("  '--%s[=%s]' = %s\n", option.name, option.valueName, option.helpText);
    } else if (option.valueName != nullptr) {
      printf("  '--%s=%s' = %s\n", option.name, option.valueName, option.helpText);
    } else {
      printf("  '--%s' = %s\n", option.name, option.helpText);
    }
  }
}
