// The long options: "--name", or "--name=value" for an option that takes a
// value. One table serves the first scan (which applies them), the named
// pass (which skips them, as it skips every argument beginning with '-')
// and --help (which lists them after the help text). Adding a long option
// is adding one row to the table in long_options.cpp; the one-letter
// options stay as they are.
//
// A name is matched whole and case-sensitively: no abbreviations. An option
// without a value given "=...", an option with a value given without "=",
// an unknown name and a bare "--" are invalid options.
#ifndef SOKOTWIN_APP_LONG_OPTIONS_H_
#define SOKOTWIN_APP_LONG_OPTIONS_H_

#include <cstddef>

#include "app/run_config.h"

struct LongOption {
  const char* name;       // the text after "--"
  // null: no value; else the only form is --name=VALUE (with valueOptional
  // also --name alone)
  const char* valueName;
  const char* helpText;   // what --help prints after " = "
  // Applies the option to the configuration; value is null for an option
  // without a value. False when the value is not acceptable, which makes
  // the argument an invalid option.
  bool (*apply)(RunConfig* config, const char* value);
  bool valueOptional = false;
};

extern const LongOption kLongOptions[];
extern const size_t kLongOptionCount;

// text is the argument after its leading "--". Applies the long option it
// names; false when it is not a valid long option (see above). The table is
// the program's own unless another is given.
bool ApplyLongOption(RunConfig* config, const char* text, const LongOption* table = kLongOptions,
                     size_t count = kLongOptionCount);

// One line per long option, in the style of the help text ("  '--name' =
// what it does.", "  '--name=VALUE' = what it does."), on standard output.
void PrintLongOptionHelp(const LongOption* table = kLongOptions, size_t count = kLongOptionCount);

#endif  // SOKOTWIN_APP_LONG_OPTIONS_H_
