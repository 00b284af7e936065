// End to end: --similar. The similar lines with their counter and
// continuation, the threshold, what an exact match and -* do to them, the
// scopes (the collection, the own file, earlier named files with --cross),
// the totals, -l, the JSON report, and a run without the option.
#include <string>
#include <vector>

#include "tests/e2e_fixture.h"

namespace e2e {
namespace {

// base.txt: kHall (lines 1-6), kRoom (8-12). a.txt: kHallPillar (1-6), a
// room of 4 x 3 with a pillar (8-13), kHallPillar again (15-20), kHall
// (22-27). A hall and the hall with a pillar differ in one of 20 cells: 95 %.
class SimilarTest : public E2eTest {
 protected:
  void SetUp() override {
    Write("Collections/base.txt", std::string(kHall) + "\n" + kRoom);
    Write("a.txt", std::string(kHallPillar) + "\n" +
                       "######\n#    #\n# #  #\n#@$. #\n#    #\n######\n\n" + kHallPillar +
                       "\n" + kHall);
  }
  const std::string collection_ =
      "Reading " + W("Collections/base.txt") + " (2 levels)\n\nTotal number of levels: 2\n";
  const std::string stderr_ = "Processing Collections\nProcessing " + Listed("Collections") +
                              "\n-------\nProcessing a.txt\n";
};

TEST_F(SimilarTest, SimilarLinesAndTheirTotal) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> runs;  // each gives out
    std::string out;
  };
  const std::string totals = "\nTotal number of levels in a.txt: 4\n";
  const Case cases[] = {
      {"WithoutTheOptionNothingChanges",
       {{"a.txt"}},
       "Reading a.txt (4 levels)\n"
       "  ***    1 (    1 -    6) is unique\n"
       "  ***    2 (    8 -   13) is unique\n"
       "dup(1)         3 (   15 -   20) ==     1 (    1 -    6) ***\n"
       "dup(2)         4 (   22 -   27) ==     1 (    1 -    6) from base.txt\n" +
           totals + "Total number of unique levels: 2\nTotal number of duplicate levels: 2\n"},
      // An exact match leaves out the similar lines; a similar level is not
      // unique. 95 % is the last threshold that one cell of 20 passes.
      {"Default85AndAtTheThreshold",
       {{"--similar", "a.txt"}, {"--similar=95", "a.txt"}},
       "Reading a.txt (4 levels)\n"
       "sim(1)         1 (    1 -    6) 95%     1 (    1 -    6) from base.txt (1 cells differ)\n"
       "  ***    2 (    8 -   13) is unique\n"
       "dup(1)         3 (   15 -   20) ==     1 (    1 -    6) ***\n"
       "dup(2)         4 (   22 -   27) ==     1 (    1 -    6) from base.txt\n" +
           totals +
           "Total number of unique levels: 1\nTotal number of duplicate levels: 2\n"
           "Total number of similar levels: 1\n"},
      {"AboveTheThreshold",
       {{"--similar=96", "a.txt"}},
       "Reading a.txt (4 levels)\n"
       "  ***    1 (    1 -    6) is unique\n"
       "  ***    2 (    8 -   13) is unique\n"
       "dup(1)         3 (   15 -   20) ==     1 (    1 -    6) ***\n"
       "dup(2)         4 (   22 -   27) ==     1 (    1 -    6) from base.txt\n" +
           totals +
           "Total number of unique levels: 2\nTotal number of duplicate levels: 2\n"
           "Total number of similar levels: 0\n"},
      // With -* levels with an exact match get their similar lines too; the
      // own file's levels end in ***, the collection's come first.
      {"AllMatches",
       {{"-*", "--similar", "a.txt"}},
       "Reading a.txt (4 levels)\n"
       "sim(1)         1 (    1 -    6) 95%     1 (    1 -    6) from base.txt (1 cells differ)\n"
       "  ***    2 (    8 -   13) is unique\n"
       "dup(1)         3 (   15 -   20) ==     1 (    1 -    6) ***\n"
       "sim(2)         3 (   15 -   20) 95%     1 (    1 -    6) from base.txt (1 cells differ)\n"
       "dup(2)         4 (   22 -   27) ==     1 (    1 -    6) from base.txt\n"
       "sim(3)         4 (   22 -   27) 95%     1 (    1 -    6) *** (1 cells differ)\n"
       "                          95%     3 (   15 -   20) *** (1 cells differ)\n" +
           totals +
           "Total number of unique levels: 1\nTotal number of duplicate levels: 2\n"
           "Total number of similar levels: 3\n"},
  };
  for (const Case& c : cases) {
    for (const std::vector<std::string>& args : c.runs) {
      SCOPED_TRACE(std::string(c.name) + " " + args[0]);
      Expect(Run(args), collection_ + c.out, stderr_);
    }
  }
}

// -c: the collection's levels are compared with those before them and
// the collection's totals gain the line. A named level equal to a
// collection level gets no similar lines.
TEST_F(SimilarTest, CollectionPassWithCheck) {
  Write("Collections/more.txt", kHallPillar);
  Expect(Run({"-c", "--similar", "a.txt"}),
         "Reading " + W("Collections/base.txt") + " (2 levels)\n"
         "  ***    1 (    1 -    6) is unique\n"
         "  ***    2 (    8 -   12) is unique\n"
         "Reading " + W("Collections/more.txt") + " (1 levels)\n"
         "sim(1)         1 (    1 -    6) 95%     1 (    1 -    6) from base.txt (1 cells differ)\n"
         "\nTotal number of levels: 3\nTotal number of similar levels: 1\n"
         "Reading a.txt (4 levels)\n"
         "dup(1)         1 (    1 -    6) ==     1 (    1 -    6) from more.txt\n"
         "  ***    2 (    8 -   13) is unique\n"
         "dup(2)         3 (   15 -   20) ==     1 (    1 -    6) from more.txt\n"
         "                          ==     1 (    1 -    6) ***\n"
         "dup(3)         4 (   22 -   27) ==     1 (    1 -    6) from base.txt\n"
         "\nTotal number of levels in a.txt: 4\n"
         "Total number of unique levels: 1\nTotal number of duplicate levels: 3\n"
         "Total number of similar levels: 0\n",
         "Processing Collections\nProcessing " + Listed("Collections") +
             "\n-------\nProcessing a.txt\n");
}

// A hall with its pillar elsewhere: one cell from the hall, two from the
// hall with the pillar of a.txt. Named after a.txt, it meets a.txt's levels
// only with --cross, most similar first; sim(n) counts again for each
// argument.
TEST_F(SimilarTest, EarlierNamedFilesOnlyWithCross) {
  Write("b.txt", "#######\n#     #\n# #   #\n#@$.  #\n#     #\n#######\n");
  Write("Collections/base.txt", kRoom);
  const std::string collection =
      "Reading " + W("Collections/base.txt") + " (1 levels)\n\nTotal number of levels: 1\n";
  const std::string a =
      "Reading a.txt (4 levels)\n"
      "  ***    1 (    1 -    6) is unique\n"
      "  ***    2 (    8 -   13) is unique\n"
      "dup(1)         3 (   15 -   20) ==     1 (    1 -    6) ***\n"
      "sim(1)         4 (   22 -   27) 95%     1 (    1 -    6) *** (1 cells differ)\n"
      "                          95%     3 (   15 -   20) *** (1 cells differ)\n"
      "\nTotal number of levels in a.txt: 4\n"
      "Total number of unique levels: 2\nTotal number of duplicate levels: 1\n"
      "Total number of similar levels: 1\n";
  const std::string err = "Processing Collections\nProcessing " + Listed("Collections") +
                          "\n-------\nProcessing a.txt\nProcessing b.txt\n";
  Expect(Run({"--similar", "a.txt", "b.txt"}),
         collection + a +
             "Reading b.txt (1 levels)\n"
             "  ***    1 (    1 -    6) is unique\n"
             "\nTotal number of levels in b.txt: 1\n"
             "Total number of similar levels: 0\n",
         err);
  Expect(Run({"--cross", "--similar", "a.txt", "b.txt"}),
         collection + a +
             "Reading b.txt (1 levels)\n"
             "sim(1)         1 (    1 -    6) 95%     4 (   22 -   27) from a.txt (1 cells differ)\n"
             "                          90%     1 (    1 -    6) from a.txt (2 cells differ)\n"
             "                          90%     3 (   15 -   20) from a.txt (2 cells differ)\n"
             "\nTotal number of levels in b.txt: 1\n"
             "Total number of similar levels: 1\n",
         err);
}

// -l copies the collection level of a similar line as it does that of a
// duplicate line, only with --similar.
TEST_F(SimilarTest, MatchedDumpTakesSimilarLevelsOnlyWithTheOption) {
  const std::string header = FullPath(W("Collections/base.txt")) + " 1 (1 -6)";
  Run({"-lout.txt", "a.txt"});
  const std::string without = test_support::ReadFile(File("out.txt"));
  EXPECT_EQ(without.find(header), std::string::npos) << without;
  EXPECT_NE(without.find(FullPath(W("Collections/base.txt")) + " 4 (1 -6)"), std::string::npos)
      << without;  // level 4's duplicate line
  Run({"--similar", "-lout2.txt", "a.txt"});
  const std::string with = test_support::ReadFile(File("out2.txt"));
  EXPECT_NE(with.find(header), std::string::npos) << with;
}

// The JSON level record gains its similar entries (and the summary its
// count) only with --similar.
TEST_F(SimilarTest, JsonSimilarEntries) {
  const test_support::ProgramResult with = Run({"--similar", "--json=-", "a.txt"});
  EXPECT_NE(with.out.find(
                "\"matches\":[],\"similar\":[{\"pass\":\"collection\",\"path\":\"" +
                InJson(W("Collections/base.txt")) +
                "\",\"level\":1,\"first_line\":1,\"last_line\":6,\"percentage\":95,"
                "\"differing_cells\":1,\"orientation\":4}]}"),
            std::string::npos)
      << with.out;
  EXPECT_NE(with.out.find("\"not_closed\":0,\"similar\":1}"), std::string::npos) << with.out;
  const test_support::ProgramResult without = Run({"--json=-", "a.txt"});
  EXPECT_EQ(without.out.find("similar"), std::string::npos) << without.out;
}

}  // namespace
}  // namespace e2e
