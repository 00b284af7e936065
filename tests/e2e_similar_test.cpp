// End to end: --similar. The similar lines with their counter and
// continuation, the threshold, what an exact match and -* do to them, the
// scopes (the collection, the own file, earlier named files with --cross),
// the totals, -l, the JSON report, the group report of -C, and a run
// without the option.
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

// -C: the collection's levels in groups. base.txt: kHall (1-6), kRoom
// (8-12), kSplit (14-18). more.txt: kHallPillar (1-6), kHall (8-13), kRoom
// (15-19). z.txt: kHallPillar. Two levels of kHall and two of kRoom form
// groups 1 and 2, the two pillared halls group 3; a pillared hall is 95 %
// alike to a hall.
class SimilarGroupTest : public E2eTest {
 protected:
  void SetUp() override {
    Write("Collections/base.txt", std::string(kHall) + "\n" + kRoom + "\n" + kSplit);
    Write("Collections/more.txt", std::string(kHallPillar) + "\n" + kHall + "\n" + kRoom);
    Write("Collections/z.txt", kHallPillar);
  }
  const std::string reading_ = "Reading " + W("Collections/base.txt") + " (3 levels)\n" +
                               "Reading " + W("Collections/more.txt") + " (3 levels)\n" +
                               "Reading " + W("Collections/z.txt") + " (1 levels)\n";
  const std::string stderr_ =
      "Processing Collections\nProcessing " + Listed("Collections") + "\n-------\n";
};

// The similar lines of a level follow its line in its group, "sim(n)"
// numbered in the order of the report; a level in no group with similar
// levels stands as a block of its own. They join no group: the groups,
// their numbers and the duplicate totals are those of a run without
// --similar, and the totals are those of -c -* --similar (a level with
// similar levels is not unique, a group's head included).
TEST_F(SimilarGroupTest, SimilarLinesFollowTheirLevelsInTheGroupReport) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool withoutZ;  // z.txt left out: more.txt's pillared hall is in no group
    std::string out;
    std::string err;
  };
  const std::string hallGroup =
      "\n  *****    1 (    1 -    6) from base.txt\n"
      "     ==    2 (    8 -   13) from more.txt\n";
  const std::string hallGroupSimilar =
      hallGroup +
      "sim(1)         2 (    8 -   13) 95%     1 (    1 -    6) from more.txt (1 cells differ)\n";
  const std::string roomGroup =
      "\n  *****    2 (    8 -   12) from base.txt\n"
      "     ==    3 (   15 -   19) from more.txt\n"
      "\n  *****    3 (   14 -   18) from base.txt is unique\n";
  const std::string roomGroupWithoutUnique =
      "\n  *****    2 (    8 -   12) from base.txt\n"
      "     ==    3 (   15 -   19) from more.txt\n";
  const std::string pillarGroup =
      "\n  *****    1 (    1 -    6) from more.txt\n"
      "     ==    1 (    1 -    6) from z.txt\n";
  const std::string pillarGroupSimilar =
      "\n  *****    1 (    1 -    6) from more.txt\n"
      "sim(2)         1 (    1 -    6) 95%     1 (    1 -    6) from base.txt (1 cells differ)\n"
      "     ==    1 (    1 -    6) from z.txt\n"
      "sim(3)         1 (    1 -    6) 95%     1 (    1 -    6) from base.txt (1 cells differ)\n"
      "                          95%     2 (    8 -   13) from more.txt (1 cells differ)\n";
  const std::string totals =
      "\nTotal number of levels: 7\n"
      "Total number of unique levels: 3\nTotal number of duplicate levels: 3\n"
      "Total number of duplicate groups: 3\n";
  const std::string withoutSimilar =
      reading_ + hallGroup + roomGroup + pillarGroup +
      "\nTotal number of levels: 7\n"
      "Total number of unique levels: 4\nTotal number of duplicate levels: 3\n"
      "Total number of duplicate groups: 3\n";
  const Case cases[] = {
      {"WithoutTheOption", {"-C"}, false, withoutSimilar, stderr_},
      {"InTheirGroups", {"-C", "--similar"}, false,
       reading_ + hallGroupSimilar + roomGroup + pillarGroupSimilar + totals +
           "Total number of similar levels: 3\n",
       stderr_},
      // -0 hides the unique levels only.
      {"WithoutUniqueLevels", {"-C", "-0", "--similar"}, false,
       reading_ + hallGroupSimilar + roomGroupWithoutUnique + pillarGroupSimilar + totals +
           "Total number of similar levels: 3\n",
       stderr_},
      {"AboveTheThreshold", {"-C", "--similar=96"}, false,
       withoutSimilar + "Total number of similar levels: 0\n", stderr_},
      {"InNoGroup", {"-C", "--similar"}, true,
       "Reading " + W("Collections/base.txt") + " (3 levels)\n" + "Reading " +
           W("Collections/more.txt") + " (3 levels)\n" + hallGroupSimilar + roomGroup +
           "\n  *****    1 (    1 -    6) from more.txt\n"
           "sim(2)         1 (    1 -    6) 95%     1 (    1 -    6) from base.txt (1 cells differ)\n"
           "\nTotal number of levels: 6\n"
           "Total number of unique levels: 3\nTotal number of duplicate levels: 2\n"
           "Total number of duplicate groups: 2\nTotal number of similar levels: 2\n",
       stderr_},
      // The named pass lists them after each level's duplicate lines, as
      // without -C, the collection's groups whole.
      {"NamedPass", {"-C", "--similar", "a.txt"}, false,
       reading_ + hallGroupSimilar + roomGroup + pillarGroupSimilar + totals +
           "Total number of similar levels: 3\n"
           "Reading a.txt (1 levels)\n"
           "dup(1)         1 (    1 -    6) ==     1 (    1 -    6) from more.txt\n"
           "                          ==     1 (    1 -    6) from z.txt\n"
           "sim(1)         1 (    1 -    6) 95%     1 (    1 -    6) from base.txt (1 cells differ)\n"
           "                          95%     2 (    8 -   13) from more.txt (1 cells differ)\n"
           "\nTotal number of levels in a.txt: 1\n"
           "Total number of unique levels: 0\nTotal number of duplicate levels: 1\n"
           "Total number of similar levels: 1\n",
       stderr_ + "Processing a.txt\n"},
  };
  Write("a.txt", kHallPillar);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.withoutZ) test_support::RemoveFile(File("Collections/z.txt"));
    Expect(Run(c.args), c.out, c.err);
    if (c.withoutZ) Write("Collections/z.txt", kHallPillar);
  }
}

// The JSON records of one type, in order, each from the field that begins
// with `from` to its end (whole when it has none).
std::vector<std::string> Records(const std::string& jsonLines, const std::string& type,
                                 const std::string& from) {
  std::vector<std::string> records;
  size_t start = 0;
  for (size_t end; (end = jsonLines.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = jsonLines.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();  // Windows' line ends
    if (line.find("{\"type\":\"" + type + "\"") != 0) continue;
    const size_t at = line.find(from);
    records.push_back(at == std::string::npos ? line : line.substr(at));
  }
  return records;
}

// JSON: with -C the level records carry the similar entries of -c -*,
// the group records are those of a run without --similar, and the
// collection's summary counts the similar levels.
TEST_F(SimilarGroupTest, JsonLevelRecordsCarryTheSimilarEntries) {
  const std::string groups = Run({"-C", "--json=-"}).out;
  const std::string grouped = Run({"-C", "--similar", "--json=-"}).out;
  const std::string compared = Run({"-c", "-*", "--similar", "--json=-"}).out;
  const std::vector<std::string> similar = Records(grouped, "level", "\"similar\":");
  ASSERT_EQ(similar.size(), 7u) << grouped;
  EXPECT_EQ(similar, Records(compared, "level", "\"similar\":"));
  EXPECT_EQ(similar[4],
            "\"similar\":[{\"pass\":\"collection\",\"path\":\"" +
                InJson(W("Collections/more.txt")) +
                "\",\"level\":1,\"first_line\":1,\"last_line\":6,\"percentage\":95,"
                "\"differing_cells\":1,\"orientation\":4}]}");
  EXPECT_EQ(Records(grouped, "group", ""), Records(groups, "group", ""));
  EXPECT_EQ(Records(grouped, "group", "").size(), 3u);
  EXPECT_EQ(Records(grouped, "summary", "\"levels\""),
            std::vector<std::string>{"\"levels\":7,\"unique\":3,\"duplicates\":3,\"groups\":3,"
                                     "\"without_man\":0,\"boxes_not_targets\":0,"
                                     "\"not_closed\":0,\"similar\":3}"});
}

}  // namespace
}  // namespace e2e
