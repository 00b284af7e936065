// The table of long options and their reading (see long_options.h).
#include "app/long_options.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/number_parsing.h"

namespace {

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
  if (*folder == 0) return false;
  config->libraryFolders.emplace_back(folder);
  return true;
}

// --json=FILE, or --json=- for standard output; an empty name is refused.
bool SetJsonReport(RunConfig* config, const char* value) {
  if (*value == 0) return false;
  config->jsonName.Assign(value);
  return true;
}

// --html=FILE: a file only (the page is no report for a terminal); an
// empty name and "-" are refused.
bool SetHtmlReport(RunConfig* config, const char* value) {
  if (*value == 0 || strcmp(value, kStandardOutputName) == 0) return false;
  config->htmlName.Assign(value);
  config->keepComparedGrids = true;  // the page draws what cleaning took away
  return true;
}

// --threads=N: digits only, from 1 to kMaxThreads.
bool SetThreads(RunConfig* config, const char* value) {
  int32_t count = 0;
  const int used = ParseNumber(value, &count);
  if (used == 0 || value[used] != 0 || count < 1 || count > kMaxThreads) return false;
  config->threads = count;
  return true;
}

const LongOption* FindLongOption(const LongOption* table, size_t count, const char* name,
                                 size_t length) {
  for (size_t i = 0; i < count; ++i) {
    const LongOption& option = table[i];
    if (strlen(option.name) == length && strncmp(option.name, name, length) == 0) return &option;
  }
  return nullptr;
}

}  // namespace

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
};
const size_t kLongOptionCount = sizeof kLongOptions / sizeof kLongOptions[0];

bool ApplyLongOption(RunConfig* config, const char* text, const LongOption* table,
                     size_t count) {
  const char* equals = strchr(text, '=');
  size_t nameLength = equals != nullptr ? static_cast<size_t>(equals - text) : strlen(text);
  const LongOption* option = FindLongOption(table, count, text, nameLength);
  if (option == nullptr) return false;
  bool takesValue = option->valueName != nullptr;
  if (takesValue != (equals != nullptr)) return false;
  return option->apply(config, equals != nullptr ? equals + 1 : nullptr);
}

void PrintLongOptionHelp(const LongOption* table, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const LongOption& option = table[i];
    if (option.valueName != nullptr) {
      printf("  '--%s=%s' = %s\n", option.name, option.valueName, option.helpText);
    } else {
      printf("  '--%s' = %s\n", option.name, option.helpText);
    }
  }
}
