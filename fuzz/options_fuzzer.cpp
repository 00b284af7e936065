// Fuzz target: the option parser on arbitrary argument lists. The input is
// split at NUL bytes into arguments (argument 0 is the program); the whole
// first scan with its checks runs, then the named pass sees every argument
// again, as the program does.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_config.h"
#include "fuzz/fuzz_input_file.h"

namespace {

std::vector<std::string> SplitArguments(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"sokotwin"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty()) args.push_back(current);
  return args;
}

}  // namespace

// The parser prints its complaints; only crashes and reports matter here.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args = SplitArguments(data, size);
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  int argc = static_cast<int>(args.size());

  RunConfig config;
  if (!ReadCommandLine(argc, argv.data(), &config)) return 0;
  // What the checks let through is settled: no dump mode without a name,
  // and exactly one compare mode.
  if (config.dumpFileName.IsEmpty() && config.dumpMode != DumpMode::kNone) __builtin_trap();
  int compareOptions = int{config.emptyOnlyGiven} + int{config.targetsOnlyGiven} +
                       int{config.innerWallsGiven};
  if (compareOptions > 1) __builtin_trap();

  SearchSettings named = NamedPassSettings(config);
  for (int i = 1; i < argc; ++i) ApplyPositionalOption(&named, argv[i]);
  return 0;
}
