// Program arguments on POSIX systems: the process's own argument list,
// taken as it is (see program_arguments.h).
#include "base/program_arguments.h"

ProgramArguments::ProgramArguments(int argc, const char* const* argv) {
  for (int i = 0; i < argc; ++i) texts_.emplace_back(argv[i]);
  Seal();
}
