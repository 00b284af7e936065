// The program's command line as UTF-8 texts. On Windows the arguments come
// from the wide command line, split by the system's rules and converted with
// VString::AssignUtf16; on POSIX systems they are the process's own, UTF-8
// already. Argument 0 is
// the program. One implementation per platform (program_arguments_posix.cpp,
// program_arguments_win32.cpp).
#ifndef SOKOTWIN_BASE_PROGRAM_ARGUMENTS_H_
#define SOKOTWIN_BASE_PROGRAM_ARGUMENTS_H_

#include <vector>

#include "base/vstring.h"

class ProgramArguments {
 public:
  // argc and argv as main received them; on Windows only the fallback when
  // the system cannot split its command line.
  ProgramArguments(int argc, const char* const* argv);
  ProgramArguments(const ProgramArguments&) = delete;
  ProgramArguments& operator=(const ProgramArguments&) = delete;

  int Count() const { return static_cast<int>(values_.size()) - 1; }
  // Count() texts and a null pointer after them, as argv.
  const char* const* Values() const { return values_.data(); }

 private:
  // Points values_ at the texts, then the closing null pointer.
  void Seal();

  std::vector<VString> texts_;
  std::vector<const char*> values_;
};

#endif  // SOKOTWIN_BASE_PROGRAM_ARGUMENTS_H_
