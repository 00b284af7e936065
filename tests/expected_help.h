// The help text the program prints when it is started without arguments,
// byte for byte: users know it, and scripts may read it; and the lines
// that --help adds after it.
#ifndef SOKOTWIN_TESTS_EXPECTED_HELP_H_
#define SOKOTWIN_TESTS_EXPECTED_HELP_H_

namespace test_support {

// The raw string starts with the newline right after its opening delimiter and ends with the one
// before its closing delimiter. Every character between them, spaces and quotes included, is
// expected exactly as the program prints it. Any change to the option text must therefore be made
// in the program and here at once.
constexpr char kExpectedHelp[] = R"(
  '-*' = show all matches.
  '-1' = stop tests after first match.
  '-0' = do not report unique levels.
  '-m' = report levels that are not equal, because the man was moved.
  '-b' = remove man & boxes before tests.
  '-t' = remove man, boxes & targets before test.
  '-i' = remove internal walls.
  '-T[n]' = check targets only (report for more than n targets).
  '-E' = check empty spaces only.
  '-d' = dump level with cleared decorations (if needed).
  '-n' = dump normalized level.
  '-D' = same as -d (but writes X on extra walls).
  '-N' = same as -n (but writes X on extra walls).
  '-=' = show only uniqe levels.
  '-c' = check levels from Collection folder.
  '-C' = combine -c -* and report is reduced.
  '-I' = include invalid levels in export.
  '-cFolderName' = 'Collections' folder name (no space after -c).
  '-c!' = no collection folder.
  '-uFNAME' = dump unique levels in file FNAME (no space after -u).
  '-UFNAME' = same as -u but with all lines in a text file before level.
  '-$n dump unique levels with n boxes (n or n-m or -n or n- or 0 or -).
  '-f' show free balls (in level info).
  '-fn' = dump unique levels with free boxes (not on goals, n is like $ option).
  '-sRxC dump unique level of size R=rows, C=cols (values like $ opt).
  '-lFNAME' = dump non unique levels in file FNAME (no space after -l).
  '-LFNAME' = dump all levels in file FNAME (no space after -l).
  '-aAUTHOR' = filter dump by author name (use "quotes for space" inside).
  '-tTITLE' = filter dump by title name (use "quotes for space" inside).
)";

// The adjacent literals join into one string, one line per long option, each indented two spaces
// and ending in "\n". Some options are split across two source literals with no newline between
// them, so each still forms a single printed line. The text comes after kExpectedHelp in the
// output of --help.
constexpr char kExpectedLongOptionHelp[] =
    "  '--help' = show this help with the long options, and stop.\n"
    "  '--version' = show the version lines only, and stop.\n"
    "  '--cross' = compare each named file also with the named files read before it.\n"
    "  '--library=FOLDER' = read the library from FOLDER instead of 'Collections' (repeat it "
    "for more).\n"
    "  '--json=FILE' = write the report as JSON lines into FILE too (new or empty; - = standard "
    "output, no text).\n"
    "  '--html=FILE' = write the report as an HTML page with the levels drawn into FILE too "
    "(new or empty).\n"
    "  '--threads=N' = read and examine files on N threads (1 to 256; default: one per core); "
    "the output is the same.\n";

}  // namespace test_support

#endif  // SOKOTWIN_TESTS_EXPECTED_HELP_H_
