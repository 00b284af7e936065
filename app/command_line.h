// Reading the command line into RunConfig: the first scan over every
// option, the checks of option combinations that exclude each other, and
// the options that the named pass applies again by their position.
//
// argv[0] is the program and is never looked at; the arguments are UTF-8.
// Options are '-' and one character, with any value glued on (-uFNAME), or
// the long options of long_options.h ("--name", "--name=value").
//
// --help and --version end the first scan where they stand: what comes
// before them has been read (an invalid option there is reported as
// always), nothing after them is looked at, and no check is made; the
// program then prints its text and ends with exit code 0.
#ifndef SOKOTWIN_APP_COMMAND_LINE_H_
#define SOKOTWIN_APP_COMMAND_LINE_H_

#include "app/run_config.h"

// The whole reading: first scan, checks, then the settled fields. Returns
// false after an invalid option (reported on standard error) or a conflict
// (reported on standard output, or on standard error when --json=- has
// taken standard output): the program then ends with exit code 1,
// before any file is touched. Returns true otherwise: the run goes on,
// unless config->infoRequest says that --help or --version ended the scan.
bool ReadCommandLine(int argc, const char* const* argv, RunConfig* config);

// Whether the first scan meets --json=- (and no --help or --version): then
// the JSON report has standard output to itself, and even the banner is
// left out. Says nothing about invalid options; ReadCommandLine does.
bool JsonTakesStandardOutput(int argc, const char* const* argv);

// First scan: applies every option in order, up to --help or --version.
// Arguments that do not begin with '-' are skipped here. Returns the first
// argument that is not a valid option (nothing after it is applied), or
// null.
const char* ScanOptions(int argc, const char* const* argv, RunConfig* config);

// One option of the first scan, chosen by its second character; a second
// '-' hands the rest to the long options. False when the argument names no
// option (also for "-" and "--").
bool ApplyOption(RunConfig* config, const char* arg);

// The message for a forbidden combination of the first scan's options, or
// null: -C with a dump option, more than one of -E, -T, -i, and --library
// with -cFolderName or -c!. Looks at dumpMode as the scan left it, so -C
// with a dump option conflicts even when the dump file name is empty.
const char* FindConflict(const RunConfig& config);

// After the checks: compareMode from the -E/-T/-i notes, and no dump mode
// without a dump file name.
void SettleConfig(RunConfig* config);

// Keeps a trailing separator only where it means something (see
// CollectionFolderName).
void SetCollectionFolder(RunConfig* config, const char* folder);

// The settings the named pass starts with: those of the command line, with
// unique levels reported again, as the settings of named arguments.
SearchSettings NamedPassSettings(const SearchSettings& settings);

// The named pass sees every argument again. The exact texts "-0", "-*",
// "-1", "-D", "-N", "-d", "-n" and "-=" take effect from here on; any other
// argument beginning with '-' (the long options too) was handled by the
// first scan and is ignored.
// Returns true when arg is an option of either kind, false when it is a
// file, folder or pattern to process.
bool ApplyPositionalOption(SearchSettings* settings, const char* arg);

#endif  // SOKOTWIN_APP_COMMAND_LINE_H_
