// The command line: every option of the first scan as the RunConfig it
// leaves, the invalid options and conflicts with their messages, and the
// options that the named pass applies by position.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

// Every field of the configuration on one line each, so that a comparison
// shows what differs and catches fields an option should not have touched.
std::string Describe(const RunConfig& c) {
  // snprintf stops at sizeof text, so a longer description is cut short rather than overrunning
  // the buffer.
  char text[1024];
  // Enum fields are cast to int for %d; the bool fields reach %d as int through the varargs
  // promotion.
  snprintf(text, sizeof text,
           "reportUnique %d\nreportDuplicates %d\nshowAllMatches %d\nreportManMoved %d\n"
           "stripMode %d\ncompareMode %d\ntargetThreshold %d\ncheckCollection %d\n"
           "groupReport %d\nincludeInvalid %d\nshowFree %d\ndumpMode %d\n"
           "boxRange %d %d\nfreeRange %d %d\nrowRange %d %d\ncolRange %d %d\n"
           "authorFilter <%s>\ntitleFilter <%s>\ncleanedPrint %d\nnormalizedPrint %d\n"
           "namedPass %d\ncollectionFolder <%s> given %d\ndumpFileName <%s>\njsonName <%s>\n"
           "E %d T %d i %d\ninfoRequest %d\ncrossNamedFiles %d\nindexName <%s>\n"
           "duplicateExitCode %d\n",
           c.reportUnique, c.reportDuplicates, c.showAllMatches, c.reportManMoved,
           int(c.stripMode), int(c.compareMode), c.targetThreshold, c.checkCollection,
           c.groupReport, c.includeInvalid, c.showFree, int(c.dumpMode), c.boxRange.low,
           c.boxRange.high, c.freeRange.low,
           c.freeRange.high, c.rowRange.low, c.rowRange.high, c.colRange.low, c.colRange.high,
           c.authorFilter.Text(), c.titleFilter.Text(), int(c.cleanedPrint),
           int(c.normalizedPrint),
           c.namedPass, c.collectionFolder.Text(), c.collectionFolderGiven, c.dumpFileName.Text(),
           c.jsonName.Text(), c.emptyOnlyGiven, c.targetsOnlyGiven, c.innerWallsGiven,
           static_cast<int>(c.infoRequest), c.crossNamedFiles, c.indexName.Text(),
           c.duplicateExitCode);
  std::string described = text;
  // Library folders are added one line each in their order, so the count, order and repeats of
  // --library all take part in the comparison.
  for (const VString& folder : c.libraryFolders) {
    described += std::string("library <") + folder.Text() + ">\n";
  }
  return described;
}

// argv as the program gets it: the program's name first.
std::vector<const char*> Argv(const std::vector<std::string>& args) {
  // The returned pointers point into the strings of args, so args must outlive the vector.
  std::vector<const char*> argv{"sokotwin"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return argv;
}

// What ReadCommandLine returned, and what it printed on standard output and standard error.
struct ReadResult {
  bool goesOn;
  std::string out;
  std::string err;
};

ReadResult Read(const std::vector<std::string>& args, RunConfig* config) {
  std::vector<const char*> argv = Argv(args);
  // Flushing before the capture keeps earlier buffered output out of it. Flushing afterwards gets
  // all of ReadCommandLine's output in before the capture ends.
  fflush(stdout);
  fflush(stderr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  bool goesOn = ReadCommandLine(static_cast<int>(argv.size()), argv.data(), config);
  fflush(stdout);
  fflush(stderr);
  ReadResult result{goesOn, "", ""};
  result.out = testing::internal::GetCapturedStdout();
  result.err = testing::internal::GetCapturedStderr();
  return result;
}

struct OptionCase {
  std::vector<std::string> args;
  // Applies to a default configuration what the arguments should change.
  std::function<void(RunConfig*)> expect;
};

// The brackets make an empty argument show up as [] in failure messages.
std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += "[" + arg + "] ";
  return text;
}

// expected starts as a default RunConfig, which each case's expect function changes. Any field the
// case does not mention must therefore keep its default in actual too. Every case must also go on
// and print nothing.
void CheckCases(const std::vector<OptionCase>& cases) {
  for (const OptionCase& c : cases) {
    RunConfig actual;
    ReadResult result = Read(c.args, &actual);
    RunConfig expected;
    c.expect(&expected);
    EXPECT_TRUE(result.goesOn) << Joined(c.args);
    EXPECT_EQ(result.out, "") << Joined(c.args);
    EXPECT_EQ(result.err, "") << Joined(c.args);
    EXPECT_EQ(Describe(actual), Describe(expected)) << Joined(c.args);
  }
}

// The expect function also checks the default collection folder name. An empty argument is skipped
// like a file, because its first character is not '-'.
TEST(FirstScanTest, DefaultsWithOnlyFiles) {
  CheckCases({
      {{"a.txt"}, [](RunConfig* c) { EXPECT_STREQ(c->collectionFolder.Text(), "Collections"); }},
      {{"a.txt", "", "dir/b.sok"}, [](RunConfig*) {}},
  });
}

// -0 then -= turns reportUnique back on, so only reportDuplicates differs from the default, while
// -= then -0 ends with both false. -0abc acts as -0 here because the first scan looks only at the
// second character.
TEST(FirstScanTest, ReportOptions) {
  CheckCases({
      {{"-*"}, [](RunConfig* c) { c->showAllMatches = true; }},
      {{"-1"}, [](RunConfig*) {}},
      {{"-*", "-1"}, [](RunConfig* c) { c->showAllMatches = true; }},  // -1 acts by position
      {{"-0"}, [](RunConfig* c) { c->reportUnique = false; }},
      {{"-0abc"}, [](RunConfig* c) { c->reportUnique = false; }},
      {{"-="}, [](RunConfig* c) { c->reportDuplicates = false; }},
      {{"-0", "-="}, [](RunConfig* c) { c->reportDuplicates = false; }},
      {{"-=", "-0"},
       [](RunConfig* c) {
         c->reportDuplicates = false;
         c->reportUnique = false;
       }},
      {{"-m"}, [](RunConfig* c) { c->reportManMoved = true; }},
      {{"-I"}, [](RunConfig* c) { c->includeInvalid = true; }},
      {{"-d", "-D", "-n", "-N", "-dxyz"}, [](RunConfig*) {}},  // pictures act by position
  });
}

// The later of -b and -t wins. -t with text sets only the title and leaves stripMode alone. "Two
// words" arrives as a single argument, so the space is part of the title.
TEST(FirstScanTest, StripModeAndTitle) {
  CheckCases({
      {{"-b"}, [](RunConfig* c) { c->stripMode = StripMode::kBoxes; }},
      {{"-t"}, [](RunConfig* c) { c->stripMode = StripMode::kBoxesAndTargets; }},
      {{"-b", "-t"}, [](RunConfig* c) { c->stripMode = StripMode::kBoxesAndTargets; }},
      {{"-t", "-b"}, [](RunConfig* c) { c->stripMode = StripMode::kBoxes; }},
      {{"-tMicroban"}, [](RunConfig* c) { c->titleFilter.Assign("Microban"); }},
      {{"-b", "-tTwo words"},
       [](RunConfig* c) {
         c->stripMode = StripMode::kBoxes;
         c->titleFilter.Assign("Two words");
       }},
  });
}

// A bare -a assigns an empty filter, the same as the default, so "-aOld -a" ends with no author
// filter.
TEST(FirstScanTest, AuthorFilter) {
  CheckCases({
      {{"-a"}, [](RunConfig*) {}},
      {{"-aSkinner"}, [](RunConfig* c) { c->authorFilter.Assign("Skinner"); }},
      {{"-aOld", "-aNew"}, [](RunConfig* c) { c->authorFilter.Assign("New"); }},
      {{"-aOld", "-a"}, [](RunConfig*) {}},
  });
}

// SettleConfig turns each flag into its compareMode. In the -T cases, no digits give 0, a sign and
// a leading space are read, and values beyond int32 end as INT32_MAX or INT32_MIN.
TEST(FirstScanTest, CompareModes) {
  CheckCases({
      {{"-E"},
       [](RunConfig* c) {
         c->emptyOnlyGiven = true;
         c->compareMode = CompareMode::kEmptySpaces;
       }},
      {{"-i"},
       [](RunConfig* c) {
         c->innerWallsGiven = true;
         c->compareMode = CompareMode::kInternalWallsOff;
       }},
      {{"-T"},
       [](RunConfig* c) {
         c->targetsOnlyGiven = true;
         c->compareMode = CompareMode::kTargetsOnly;
       }},
      {{"-T12"},
       [](RunConfig* c) {
         c->targetsOnlyGiven = true;
         c->compareMode = CompareMode::kTargetsOnly;
         c->targetThreshold = 12;
       }},
      {{"-Tx"},
       [](RunConfig* c) {
         c->targetsOnlyGiven = true;
         c->compareMode = CompareMode::kTargetsOnly;
       }},
      {{"-T-5"},
       [](RunConfig* c) {
         c->targetsOnlyGiven = true;
         c->compareMode = CompareMode::kTargetsOnly;
         c->targetThreshold = -5;
       }},
      {{"-T 7"},
       [](RunConfig* c) {
         c->targetsOnlyGiven = true;
         c->compareMode = CompareMode::kTargetsOnly;
         c->targetThreshold = 7;
       }},
      {{"-T99999999999"},
       [](RunConfig* c) {
         c->targetsOnlyGiven = true;
         c->compareMode = CompareMode::kTargetsOnly;
         c->targetThreshold = INT32_MAX;
       }},
      {{"-T-99999999999"},
       [](RunConfig* c) {
         c->targetsOnlyGiven = true;
         c->compareMode = CompareMode::kTargetsOnly;
         c->targetThreshold = INT32_MIN;
       }},
      {{"-T12", "-T"},  // a later -T sets the threshold again
       [](RunConfig* c) {
         c->targetsOnlyGiven = true;
         c->compareMode = CompareMode::kTargetsOnly;
       }},
  });
}

#ifdef _WIN32
// String-literal concatenation appends the platform's separator to the argument "-cLevels" below.
#define SOKOTWIN_TEST_SEPARATOR "\\"
#else
#define SOKOTWIN_TEST_SEPARATOR "/"
#endif

// -c! is stored as the folder name "!" with collectionFolderGiven set. -c followed by -cLevels
// sets both checkCollection and the folder.
TEST(FirstScanTest, CollectionOptions) {
  // Builds an expect function that sets the folder name and marks it as given.
  auto folder = [](const char* name) {
    return [name](RunConfig* c) {
      c->collectionFolder.Assign(name);
      c->collectionFolderGiven = true;
    };
  };
  CheckCases({
      {{"-c"}, [](RunConfig* c) { c->checkCollection = true; }},
      {{"-cLevels"}, folder("Levels")},
      // The trailing-separator rule itself is tested with the path rules.
      {{"-cLevels" SOKOTWIN_TEST_SEPARATOR}, folder("Levels")},
      {{"-c!"}, folder("!")},
      {{"-cMy Levels"}, folder("My Levels")},
      {{"-c", "-cLevels"},
       [](RunConfig* c) {
         c->checkCollection = true;
         c->collectionFolder.Assign("Levels");
         c->collectionFolderGiven = true;
       }},
      {{"-C"},
       [](RunConfig* c) {
         c->showAllMatches = true;
         c->checkCollection = true;
         c->groupReport = true;
       }},
  });
}

// --library is repeated for every folder and keeps their order; -c and -C
// still check what the libraries hold.
TEST(FirstScanTest, LibrariesAndCross) {
  // Captures the folder list by value, so the returned expect function can outlive the temporary
  // vector.
  auto libraries = [](std::vector<const char*> folders) {
    return [folders](RunConfig* c) {
      for (const char* folder : folders) c->libraryFolders.emplace_back(folder);
    };
  };
  // --library==x keeps everything after the first '=' as the folder. A bare -c mixes with
  // --library. A bare --similar gives 85, and a later bare one overrides --similar=90.
  CheckCases({
      {{"--library=B"}, libraries({"B"})},
      {{"--library=B", "a.txt", "--library=/x/A/"}, libraries({"B", "/x/A/"})},
      {{"--library=B", "--library=B"}, libraries({"B", "B"})},
      {{"--library=My Levels"}, libraries({"My Levels"})},
      {{"--library==x"}, libraries({"=x"})},
      {{"-c", "--library=B"},
       [&](RunConfig* c) {
         libraries({"B"})(c);
         c->checkCollection = true;
       }},
      {{"--cross"}, [](RunConfig* c) { c->crossNamedFiles = true; }},
      {{"--similar"}, [](RunConfig* c) { c->similarPercent = 85; }},
      {{"--similar=50"}, [](RunConfig* c) { c->similarPercent = 50; }},
      {{"--similar=99"}, [](RunConfig* c) { c->similarPercent = 99; }},
      {{"--similar=90", "--similar"}, [](RunConfig* c) { c->similarPercent = 85; }},
  });
}

// Only the folder text "!" skips the collection pass; -c!x names a folder "!x" like any other.
TEST(FirstScanTest, SkipsCollectionPassOnlyForBang) {
  const struct {
    const char* arg;
    bool skips;
  } cases[] = {{"-c!", true}, {"-c!x", false}, {"-cLevels", false}, {"-c", false}};
  for (const auto& c : cases) {
    RunConfig config;
    ASSERT_TRUE(Read({c.arg}, &config).goesOn);
    EXPECT_EQ(config.SkipsCollectionPass(), c.skips) << c.arg;
  }
}

TEST(FirstScanTest, DumpOptions) {
  auto dump = [](DumpMode mode, const char* name) {
    return [mode, name](RunConfig* c) {
      c->dumpMode = mode;
      c->dumpFileName.Assign(name);
    };
  };
  // A bare -u sets a mode that SettleConfig drops for its empty name. A later dump option replaces
  // both mode and name, so "-ua.txt -U" ends with no dump at all.
  CheckCases({
      {{"-uout.txt"}, dump(DumpMode::kUnique, "out.txt")},
      {{"-Uout.txt"}, dump(DumpMode::kUniquePreceded, "out.txt")},
      {{"-lout.txt"}, dump(DumpMode::kMatched, "out.txt")},
      {{"-Lout.txt"}, dump(DumpMode::kAll, "out.txt")},
      {{"-u"}, dump(DumpMode::kNone, "")},  // no name: no dump
      {{"-L"}, dump(DumpMode::kNone, "")},
      {{"-ua.txt", "-lb.txt"}, dump(DumpMode::kMatched, "b.txt")},
      {{"-ua.txt", "-U"}, dump(DumpMode::kNone, "")},  // the later one replaces the name too
      {{"-u", "-Lb.txt"}, dump(DumpMode::kAll, "b.txt")},
  });
}

// The later --json wins, and its value is taken as it stands, even "--json".
TEST(FirstScanTest, JsonReport) {
  auto json = [](const char* name) { return [name](RunConfig* c) { c->jsonName.Assign(name); }; };
  CheckCases({
      {{"--json=out.jsonl"}, json("out.jsonl")},
      {{"--json=-"}, json("-")},
      {{"--json=a.jsonl", "--json=b.jsonl"}, json("b.jsonl")},  // the later one
      {{"--json=--json"}, json("--json")},
  });
  // Only the exact name "-" hands standard output to the JSON report; "./-" is an ordinary file
  // name that still gets JSON written.
  RunConfig config;
  config.jsonName.Assign("./-");
  EXPECT_TRUE(config.WritesJson());
  EXPECT_FALSE(config.JsonReplacesText());  // a file named "-" is "./-"
  config.jsonName.Assign("-");
  EXPECT_TRUE(config.JsonReplacesText());
}

// The later --index wins; --exit-code takes no value.
TEST(FirstScanTest, LibraryIndexAndExitCode) {
  auto index = [](const char* name) { return [name](RunConfig* c) { c->indexName.Assign(name); }; };
  CheckCases({
      {{"--index=lib.idx"}, index("lib.idx")},
      {{"--index=a.idx", "--index=b.idx"}, index("b.idx")},  // the later one
      {{"--exit-code"}, [](RunConfig* c) { c->duplicateExitCode = true; }},
  });
}

// Only --json=- in effect for a run leaves the banner out.
TEST(FirstScanTest, JsonTakesStandardOutputOnlyForARun) {
  // True only when the scan reaches --json=-, no later --json replaces it, and no --help or
  // --version comes first. An invalid option in front of it stops the scan before --json=- is
  // seen.
  const struct {
    std::vector<std::string> args;
    bool taken;
  } cases[] = {
      {{}, false},
      {{"--json=out.jsonl", "a.txt"}, false},
      {{"--json=-", "a.txt"}, true},
      {{"a.txt", "--json=-", "--json=out.jsonl"}, false},
      {{"--json=-", "-x"}, true},       // the invalid option goes to standard error
      {{"-x", "--json=-"}, false},      // the scan never got to it
      {{"--json=-", "--help"}, false},  // the help text is asked for
      {{"--version", "--json=-"}, false},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = Argv(c.args);
    EXPECT_EQ(JsonTakesStandardOutput(static_cast<int>(argv.size()), argv.data()), c.taken)
        << Joined(c.args);
  }
}

// A bare -$ changes nothing, so (-1,-1) is the default and "-$5 -$" keeps 5..5. A missing low
// bound before '-' becomes 0, and a missing high bound after it stays open as -1. For example,
// -$-4 is 0..4 and -$5- is five or more.
TEST(FirstScanTest, BoxRange) {
  auto boxes = [](int32_t low, int32_t high) {
    return [low, high](RunConfig* c) { c->boxRange = {low, high}; };
  };
  CheckCases({
      {{"-$"}, boxes(-1, -1)},
      {{"-$5"}, boxes(5, 5)},
      {{"-$3-7"}, boxes(3, 7)},
      {{"-$-4"}, boxes(0, 4)},
      {{"-$0"}, boxes(0, 0)},
      {{"-$5-"}, boxes(5, -1)},  // five or more
      {{"-$-"}, boxes(0, -1)},   // any number
      {{"-$99999999999"}, boxes(INT32_MAX, INT32_MAX)},
      {{"-$5", "-$"}, boxes(5, 5)},
  });
}

// -f without a range sets only showFree and keeps freeRange at its default. With a range it sets
// freeRange but not showFree, so "-f -f2" gives both.
TEST(FirstScanTest, FreeBoxes) {
  CheckCases({
      {{"-f"}, [](RunConfig* c) { c->showFree = true; }},
      {{"-f2"}, [](RunConfig* c) { c->freeRange = {2, 2}; }},
      {{"-f1-3"}, [](RunConfig* c) { c->freeRange = {1, 3}; }},
      {{"-f1-"}, [](RunConfig* c) { c->freeRange = {1, -1}; }},
      {{"-f-"}, [](RunConfig* c) { c->freeRange = {0, -1}; }},
      {{"-f0"}, [](RunConfig* c) { c->freeRange = {0, 0}; }},
      {{"-f", "-f2"},
       [](RunConfig* c) {
         c->showFree = true;
         c->freeRange = {2, 2};
       }},
  });
}

// Size ranges use 0 as the open bound. So -s8-12 leaves the columns at 0..0, and -s5-x gives rows
// of 5 or more.
TEST(FirstScanTest, SizeRanges) {
  auto size = [](Range rows, Range cols) {
    return [rows, cols](RunConfig* c) {
      c->rowRange = rows;
      c->colRange = cols;
    };
  };
  CheckCases({
      {{"-s10x20"}, size({10, 10}, {20, 20})},
      {{"-s8-12"}, size({8, 12}, {0, 0})},
      {{"-sx20"}, size({0, 0}, {20, 20})},
      {{"-s-x20"}, size({0, 0}, {20, 20})},
      {{"-s5-x"}, size({5, 0}, {0, 0})},
      {{"-s3-4x5-6"}, size({3, 4}, {5, 6})},
      {{"-s-4x-6"}, size({0, 4}, {0, 6})},
      {{"-s"}, size({0, 0}, {0, 0})},
  });
}

// The exact texts expected on standard output and standard error; every such case must end the
// run.
struct RejectedCase {
  std::vector<std::string> args;
  const char* out;
  const char* err;
};

TEST(CommandLineErrorsTest, EndTheRunWithTheirMessage) {
  const char kGroupAndDump[] = "Do not mix -C and -u, -U, -l, please use lowercase -c instead\n";
  const char kCompareModes[] = "Do not mix -T, -E, -i\n";
  const char kLibraryAndFolder[] =
      "Do not mix --library and -cFolderName or -c!, please give every library with --library\n";
  // Invalid options go to standard error and conflicts to standard output, except with --json=-,
  // where conflicts go to standard error too. Invalid options are found before any conflict check,
  // so "-C -u -x" reports only -x. --similar rejects 49 and 100, while 50 and 99 pass.
  const RejectedCase cases[] = {
      {{"-x"}, "", "invalid option >>>-x<<<\n"},
      {{"-"}, "", "invalid option >>>-<<<\n"},
      {{"--"}, "", "invalid option >>>--<<<\n"},
      {{"-xyz"}, "", "invalid option >>>-xyz<<<\n"},
      {{"-h"}, "", "invalid option >>>-h<<<\n"},
      {{"--x"}, "", "invalid option >>>--x<<<\n"},
      {{"--helpx"}, "", "invalid option >>>--helpx<<<\n"},
      {{"--help=yes"}, "", "invalid option >>>--help=yes<<<\n"},
      {{"-x", "--help"}, "", "invalid option >>>-x<<<\n"},  // read in order
      {{"-0", "a.txt", "-cLevels", "-q"}, "", "invalid option >>>-q<<<\n"},
      {{"-x", "-y"}, "", "invalid option >>>-x<<<\n"},  // the first one only
      {{"-C", "-u", "-x"}, "", "invalid option >>>-x<<<\n"},  // before the checks
      {{"-C", "-uout.txt"}, kGroupAndDump, ""},
      {{"-Uout.txt", "-C"}, kGroupAndDump, ""},
      {{"-C", "-lout.txt"}, kGroupAndDump, ""},
      {{"-C", "-Lout.txt"}, kGroupAndDump, ""},
      {{"-C", "-u"}, kGroupAndDump, ""},  // even without a file name
      {{"-E", "-i"}, kCompareModes, ""},
      {{"-T", "-E"}, kCompareModes, ""},
      {{"-T5", "-i"}, kCompareModes, ""},
      {{"-T", "-E", "-i"}, kCompareModes, ""},
      {{"-C", "-u", "-E", "-i"}, kGroupAndDump, ""},  // the first check wins
      {{"--library="}, "", "invalid option >>>--library=<<<\n"},
      {{"--library"}, "", "invalid option >>>--library<<<\n"},
      {{"--cross=yes"}, "", "invalid option >>>--cross=yes<<<\n"},
      {{"--similar=49"}, "", "invalid option >>>--similar=49<<<\n"},
      {{"--similar=100"}, "", "invalid option >>>--similar=100<<<\n"},
      {{"--similar="}, "", "invalid option >>>--similar=<<<\n"},
      {{"--similar=85%"}, "", "invalid option >>>--similar=85%<<<\n"},
      {{"--similar=-85"}, "", "invalid option >>>--similar=-85<<<\n"},
      {{"-c!", "--library=B"}, kLibraryAndFolder, ""},
      {{"--library=B", "-c!"}, kLibraryAndFolder, ""},
      {{"--library=B", "-cLevels"}, kLibraryAndFolder, ""},
      {{"-cCollections", "--library=B"}, kLibraryAndFolder, ""},
      {{"--library=B", "-E", "-i"}, kCompareModes, ""},
      {{"--json="}, "", "invalid option >>>--json=<<<\n"},
      {{"--json"}, "", "invalid option >>>--json<<<\n"},
      {{"--index="}, "", "invalid option >>>--index=<<<\n"},
      {{"--index"}, "", "invalid option >>>--index<<<\n"},
      {{"--exit-code=2"}, "", "invalid option >>>--exit-code=2<<<\n"},
      // Standard output belongs to the JSON report.
      {{"--json=-", "-E", "-i"}, "", kCompareModes},
      {{"--json=out.jsonl", "-E", "-i"}, kCompareModes, ""},
  };
  for (const RejectedCase& c : cases) {
    RunConfig config;
    ReadResult result = Read(c.args, &config);
    EXPECT_FALSE(result.goesOn) << Joined(c.args);
    EXPECT_EQ(result.out, c.out) << Joined(c.args);
    EXPECT_EQ(result.err, c.err) << Joined(c.args);
  }
}

// --help and --version end the first scan: what stands before them is
// applied, nothing after them is looked at, and no check is made.
TEST(FirstScanTest, HelpAndVersionEndTheScan) {
  // Options before --help apply, and the -b and -x after it are never read. The last case would
  // conflict, but no check or SettleConfig runs: dumpMode stays kUnique, and compareMode stays at
  // its default despite -E.
  CheckCases({
      {{"--help"}, [](RunConfig* c) { c->infoRequest = InfoRequest::kHelp; }},
      {{"--version"}, [](RunConfig* c) { c->infoRequest = InfoRequest::kVersion; }},
      {{"-0", "a.txt", "--help", "-b", "-x"},
       [](RunConfig* c) {
         c->reportUnique = false;
         c->infoRequest = InfoRequest::kHelp;
       }},
      {{"--version", "--help"}, [](RunConfig* c) { c->infoRequest = InfoRequest::kVersion; }},
      {{"-C", "-uout.txt", "-E", "-i", "--help"},  // would conflict
       [](RunConfig* c) {
         c->showAllMatches = c->checkCollection = c->groupReport = true;
         c->dumpMode = DumpMode::kUnique;
         c->dumpFileName.Assign("out.txt");
         c->emptyOnlyGiven = c->innerWallsGiven = true;
         c->infoRequest = InfoRequest::kHelp;
       }},
  });
}

TEST(CommandLineErrorsTest, ConflictCreatesNoDumpFile) {
  // ReadCommandLine rejects the run before the dump file would be opened, so the file must not
  // exist afterwards.
  test_support::ScratchFolder scratch;
  std::string dump = scratch.File("dump.txt");
  RunConfig config;
  EXPECT_FALSE(Read({"-C", "-u" + dump, scratch.path()}, &config).goesOn);
  EXPECT_FALSE(test_support::FileExists(dump));
}

// Only -C conflicts with dump options; lowercase -c mixes with them, and -E still settles
// compareMode.
TEST(CommandLineTest, LowercaseCheckMixesWithDumps) {
  RunConfig config;
  ReadResult result = Read({"-c", "-uout.txt", "-E"}, &config);
  EXPECT_TRUE(result.goesOn);
  EXPECT_EQ(config.dumpMode, DumpMode::kUnique);
  EXPECT_EQ(config.compareMode, CompareMode::kEmptySpaces);
}

struct PositionalCase {
  const char* arg;
  bool isOption;
  std::function<void(RunConfig*)> expect;
};

TEST(PositionalOptionTest, OnlyTheExactTextsAct) {
  // -0abc, -nx, -b, -uout.txt and --help count as options here but change nothing. "-" also counts
  // as an option, unlike in the first scan. Only arguments not starting with '-', the empty one
  // included, are files.
  const PositionalCase cases[] = {
      {"-0", true, [](RunConfig* c) { c->reportUnique = false; }},
      {"-*", true, [](RunConfig* c) { c->showAllMatches = true; }},
      {"-1", true, [](RunConfig*) {}},
      {"-d", true, [](RunConfig* c) { c->cleanedPrint = Picture::kPlain; }},
      {"-D", true, [](RunConfig* c) { c->cleanedPrint = Picture::kAddedWallsMarked; }},
      {"-n", true, [](RunConfig* c) { c->normalizedPrint = Picture::kPlain; }},
      {"-N", true, [](RunConfig* c) { c->normalizedPrint = Picture::kAddedWallsMarked; }},
      {"-=", true, [](RunConfig* c) { c->reportDuplicates = false; }},
      {"-0abc", true, [](RunConfig*) {}},
      {"-nx", true, [](RunConfig*) {}},
      {"-b", true, [](RunConfig*) {}},  // first scan only
      {"-uout.txt", true, [](RunConfig*) {}},
      {"--help", true, [](RunConfig*) {}},  // long options: first scan only
      {"-", true, [](RunConfig*) {}},
      {"a.txt", false, [](RunConfig*) {}},
      {"", false, [](RunConfig*) {}},
  };
  for (const PositionalCase& c : cases) {
    RunConfig actual;
    EXPECT_EQ(ApplyPositionalOption(&actual, c.arg), c.isOption) << c.arg;
    RunConfig expected;
    c.expect(&expected);
    EXPECT_EQ(Describe(actual), Describe(expected)) << c.arg;
  }
}

TEST(PositionalOptionTest, SettingsFollowTheOrderOfTheArguments) {
  RunConfig config;
  // On the command line, -C gives showAllMatches true and -0 gives reportUnique false, but the
  // named pass starts with reportUnique true again.
  ASSERT_TRUE(Read({"-C", "-0", "a.txt", "-1", "-n", "b.txt", "-=", "-N"}, &config).goesOn);
  SearchSettings settings = NamedPassSettings(config);
  // Unique levels are reported again; -C keeps all matches shown until -1.
  EXPECT_TRUE(settings.namedPass);
  EXPECT_TRUE(settings.reportUnique);
  EXPECT_TRUE(settings.showAllMatches);
  EXPECT_EQ(settings.normalizedPrint, Picture::kNone);
  EXPECT_FALSE(config.namedPass);  // the command line's stay as they were

  const char* args[] = {"-C", "-0", "a.txt", "-1", "-n", "b.txt", "-=", "-N"};
  std::vector<std::string> atFiles;
  // Walking the arguments: -0 turns unique reporting off before a.txt. Then -1 and -n give b.txt
  // showAllMatches off and plain normalized pictures. -= and -N act after the last file.
  for (const char* arg : args) {
    if (ApplyPositionalOption(&settings, arg)) continue;
    atFiles.push_back(std::string(arg) + " unique " + std::to_string(settings.reportUnique) +
                      " all " + std::to_string(settings.showAllMatches) + " normalized " +
                      std::to_string(int(settings.normalizedPrint)));
  }
  // Each entry records the settings a file would be processed with at its position.
  EXPECT_EQ(atFiles, (std::vector<std::string>{"a.txt unique 0 all 1 normalized 0",
                                              "b.txt unique 0 all 0 normalized 1"}));
  EXPECT_TRUE(settings.reportUnique);  // -= at the end
  EXPECT_FALSE(settings.reportDuplicates);
  EXPECT_EQ(settings.normalizedPrint, Picture::kAddedWallsMarked);
}

}  // namespace
