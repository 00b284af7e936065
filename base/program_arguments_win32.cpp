// Program arguments on Windows: the wide command line, split by
// CommandLineToArgvW and converted to UTF-8 (see program_arguments.h).
#include "base/program_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdint>

ProgramArguments::ProgramArguments(int argc, const char* const* argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    for (int i = 0; i < argc; ++i) texts_.emplace_back(argv[i]);
  } else {
    texts_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      texts_[static_cast<size_t>(i)].AssignUtf16(reinterpret_cast<const uint16_t*>(wide[i]), 0,
                                                 0);
    }
    LocalFree(wide);
  }
  Seal();
}
