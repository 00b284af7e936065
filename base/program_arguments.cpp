// The storage of ProgramArguments shared by the platforms (see
// program_arguments.h).
#include "base/program_arguments.h"

void ProgramArguments::Seal() {
  values_.clear();
  for (const VString& text : texts_) values_.push_back(text.Text());
  values_.push_back(nullptr);
}
