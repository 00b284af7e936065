// Banner and help text (see banner.h). The help lines are kept as users
// have always seen them, spelling included.
#include "app/banner.h"

#include <cstdio>

#include "app/long_options.h"

// The version shown after the program name by PrintBanner. The banner test builds its expected
// line from this same value, so a new version needs no change in the test.
const char kProgramVersion[] = "1.0.0";

namespace {

// PrintHelp prints this as one block, and the tests compare it byte for byte with their copy of
// the help. Any edit here, even to spacing or spelling, has to be made in that copy too. The text
// opens with an empty line.
const char kHelpText[] =
    "\n"
    "  '-*' = show all matches.\n"
    "  '-1' = stop tests after first match.\n"
    "  '-0' = do not report unique levels.\n"
    "  '-m' = report levels that are not equal, because the man was moved.\n"
    "  '-b' = remove man & boxes before tests.\n"
    "  '-t' = remove man, boxes & targets before test.\n"
    "  '-i' = remove internal walls.\n"
    "  '-T[n]' = check targets only (report for more than n targets).\n"
    "  '-E' = check empty spaces only.\n"
    "  '-d' = dump level with cleared decorations (if needed).\n"
    "  '-n' = dump normalized level.\n"
    "  '-D' = same as -d (but writes X on extra walls).\n"
    "  '-N' = same as -n (but writes X on extra walls).\n"
    "  '-=' = show only uniqe levels.\n"
    "  '-c' = check levels from Collection folder.\n"
    "  '-C' = combine -c -* and report is reduced.\n"
    "  '-I' = include invalid levels in export.\n"
    "  '-cFolderName' = 'Collections' folder name (no space after -c).\n"
    "  '-c!' = no collection folder.\n"
    "  '-uFNAME' = dump unique levels in file FNAME (no space after -u).\n"
    "  '-UFNAME' = same as -u but with all lines in a text file before level.\n"
    "  '-$n dump unique levels with n boxes (n or n-m or -n or n- or 0 or -).\n"
    "  '-f' show free balls (in level info).\n"
    "  '-fn' = dump unique levels with free boxes (not on goals, n is like $ option).\n"
    "  '-sRxC dump unique level of size R=rows, C=cols (values like $ opt).\n"
    "  '-lFNAME' = dump non unique levels in file FNAME (no space after -l).\n"
    "  '-LFNAME' = dump all levels in file FNAME (no space after -l).\n"
    "  '-aAUTHOR' = filter dump by author name (use \"quotes for space\" inside).\n"
    "  '-tTITLE' = filter dump by title name (use \"quotes for space\" inside).\n"
    ;

}  // namespace

// Two lines on standard output: the fixed title, then the program name followed by
// kProgramVersion.
void PrintBanner() {
  printf("Sokoban duplicate level search.\n");
  printf("sokotwin %s\n", kProgramVersion);
}

// fputs adds no newline of its own; every line of kHelpText already ends in one.
void PrintHelp() { fputs(kHelpText, stdout); }

// The short help comes first, so --help shows everything the bare help shows, followed by the long
// options' lines.
void PrintLongHelp() {
  PrintHelp();
  PrintLongOptionHelp();
}
