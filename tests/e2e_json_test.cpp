// End to end: the JSON report. --json=FILE writes it beside the text report,
// which stays byte for byte what it is without it; --json=- puts it alone
// on standard output. A file with content is refused as the dump file is,
// the report's own file is never read as a level file, and every line is
// JSON whatever bytes the level files and their names hold.
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e_fixture.h"

namespace e2e {
namespace {

const std::string kProcessing =
    "Processing Collections\nProcessing " + Listed("Collections") + "\n-------\n";


class JsonTest : public E2eTest {
 protected:
  void SetUp() override {
    Write("Collections/base.txt", std::string(kRoom) + "Title: Room\nAuthor: Ann\n");
    // The room turned (titled in Latin-1), with the man in a corner, a level
    // without man, and the room turned again.
    Write("a.txt", std::string(kRoomTurned) + "Title: Caf\xE9 \"quoted\"\n\n" + kRoomManCorner +
                       "\n" + kNoMan + "\n" + kRoomTurned);
  }
  std::string Json() { return test_support::ReadFile(File("out.jsonl")); }
  // Where the collection's file was found, as JSON writes it.
  const std::string base_ = InJson(W("Collections/base.txt"));
  // The records of "-* a.txt": the turned room and its copies; keys as the
  // canonical forms give them, the identity worked out by hand.
  std::string Records() {
    const std::string room =
        R"("rows":5,"columns":5,"boxes":1,"targets":1,"free_boxes":1,"id":"802053E5FB84E767",)";
    const std::string sameKey = R"("key":"50a28073879d5c92108664aa450ac216",)";
    const std::string inBase =
        R"({"marker":"==","targets":null,"pass":"collection","path":")" + base_ + R"(",)"
        R"("level":1,"first_line":1,"last_line":5})";
    return R"({"type":"file","pass":"collection","path":")" + base_ + R"(","full_path":")" +
           InJson(FullPath(W("Collections/base.txt"))) +
           R"(","status":"read","format":"text","levels":1,"binary_line":null})" + "\n" +
           R"({"type":"level","pass":"collection","path":")" + base_ + R"(","level":1,)"
           R"("first_line":1,"last_line":5,"title":"Room","author":"Ann","valid":true,)"
           R"("reason":null,)" +
           room + sameKey + R"("compared":false,"unique":null,"group":null,"matches":[]})" + "\n" +
           R"({"type":"summary","pass":"collection","argument":null,"levels":1,"unique":0,)"
           R"("duplicates":0,"groups":0,"without_man":0,"boxes_not_targets":0,"not_closed":0})"
           "\n"
           R"({"type":"file","pass":"named","path":"a.txt","full_path":")" +
           InJson(FullPath("a.txt")) + R"(","status":"read","format":"text","levels":4,"binary_line":null})" +
           "\n" +
           R"({"type":"level","pass":"named","path":"a.txt","level":1,"first_line":1,)"
           R"("last_line":5,"title":"Caf)" "\xEF\xBF\xBD" R"( \"quoted\"","author":null,)"
           R"("valid":true,"reason":null,)" +
           room + sameKey + R"("compared":true,"unique":false,"group":null,"matches":[)" + inBase +
           "]}\n" +
           R"({"type":"level","pass":"named","path":"a.txt","level":2,"first_line":8,)"
           R"("last_line":12,"title":null,"author":null,"valid":true,"reason":null,)" +
           room + R"("key":"56a6ab5133cffeaf06246508ee63a211","compared":true,"unique":false,)"
           R"("group":null,"matches":[{"marker":"~=","targets":null,"pass":"collection",)"
           R"("path":")" + base_ + R"(","level":1,"first_line":1,"last_line":5},)"
           R"({"marker":"~=","targets":null,"pass":"named","path":"a.txt","level":1,)"
           R"("first_line":1,"last_line":5}]})"
           "\n"
           R"({"type":"level","pass":"named","path":"a.txt","level":3,"first_line":14,)"
           R"("last_line":16,"title":null,"author":null,"valid":false,"reason":"no_man",)"
           R"("rows":3,"columns":5,"boxes":null,"targets":null,"free_boxes":null,"id":null,)"
           R"("key":null,"compared":false,"unique":null,"group":null,"matches":[]})"
           "\n"
           R"({"type":"level","pass":"named","path":"a.txt","level":4,"first_line":18,)"
           R"("last_line":22,"title":null,"author":null,"valid":true,"reason":null,)" +
           room + sameKey + R"("compared":true,"unique":false,"group":null,"matches":[)" + inBase +
           R"(,{"marker":"==","targets":null,"pass":"named","path":"a.txt","level":1,)"
           R"("first_line":1,"last_line":5}]})"
           "\n"
           R"({"type":"summary","pass":"named","argument":"a.txt","levels":3,"unique":0,)"
           R"("duplicates":3,"groups":null,"without_man":1,"boxes_not_targets":0,)"
           R"("not_closed":0})"
           "\n";
  }
};

// The matches of the level records of path in a JSON report, each as
// "pass path level".
std::vector<std::string> MatchesOf(const std::string& jsonl, const std::string& path) {
  std::vector<std::string> found;
  size_t start = 0;
  while (start < jsonl.size()) {
    const size_t end = jsonl.find('\n', start);
    const nlohmann::json record = nlohmann::json::parse(jsonl.substr(start, end - start));
    start = end == std::string::npos ? jsonl.size() : end + 1;
    if (record["type"] != "level" || record["path"] != path) continue;
    for (const nlohmann::json& match : record["matches"]) {
      found.push_back(match["pass"].get<std::string>() + " " + match["path"].get<std::string>() +
                      " " + std::to_string(match["level"].get<int>()));
    }
  }
  return found;
}

// Two libraries of one folder name: a match in the second one's file is
// named by that file, and -l copies that file's lines.
TEST_F(JsonTest, MatchInTheSecondOfTwoLibrariesOfOneName) {
  Write("A/Lib/x.txt", kRoom);
  Write("B/Lib/x.txt", std::string("; hall\n") + kHall);
  Write("n.txt", kHall);
  const auto result =
      Run({"-lout.txt", "--json=out.jsonl", "--library=A/Lib", "--library=B/Lib", "n.txt"});
  EXPECT_EQ(result.exitCode, 0);
  // The library as given keeps its own separator; the walk adds its own.
  const std::string second = std::string("B/Lib") + test_support::kWalkSeparator + "x.txt";
  EXPECT_EQ(MatchesOf(Json(), "n.txt"), (std::vector<std::string>{"collection " + second + " 1"}));
  EXPECT_NE(result.out.find(test_support::AsPrinted("from " + second + "\n")), std::string::npos)
      << result.out;
  EXPECT_EQ(test_support::ReadFile(File("out.txt")),
            "\xEF\xBB\xBF\r\n" + FullPath(second) + " 1 (2 -7)\r\n\r\n" +
                "#######\r\n#     #\r\n#     #\r\n#@$.  #\r\n#     #\r\n#######\r\n");
}

// A collection file named once more on the command line, by its absolute
// path: later matches in it still name it by the walk's path.
TEST_F(JsonTest, CollectionFileNamedAgainKeepsItsWalkPath) {
  Write("n.txt", kRoom);
  const auto result =
      Run({"--json=out.jsonl", FullPath(W("Collections/base.txt")), "n.txt"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(MatchesOf(Json(), "n.txt"),
            (std::vector<std::string>{"collection " + W("Collections/base.txt") + " 1"}));
}

TEST_F(JsonTest, FileBesideTheTextReport) {
  const auto result = Run({"-*", "a.txt", "--json=out.jsonl"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(Json(), Records());
}

TEST_F(JsonTest, DashPutsTheRecordsAloneOnStandardOutput) {
  const auto result = Run({"--json=-", "-*", "a.txt"});
  EXPECT_EQ(result.out, test_support::AsPrinted(Records()));  // not even the banner
  EXPECT_EQ(result.err, test_support::AsPrinted(kProcessing + "Processing a.txt\n"));
  EXPECT_EQ(result.exitCode, 0);
}

TEST_F(JsonTest, TextReportAndDumpAreTheSameWithAJsonFile) {
  Write("Collections/more/twin.txt", std::string(kRoomTurned) + "\n" + kTwoTargets + "\n" + kOpen);
  const std::vector<std::vector<std::string>> optionSets = {
      {"-c"},
      {"-C"},
      {"-c", "-m", "-f"},
      {"-c", "-*", "a.txt", "missing.txt"},
      {"-d", "-n", "a.txt"},
      {"-c!", "-uunique.txt", "-0", "a.txt"},
      {"-C", "-b", "a.txt"},
      {"-T", "-m", "a.txt"},
  };
  for (size_t i = 0; i < optionSets.size(); ++i) {
    std::vector<std::string> args = optionSets[i];
    SCOPED_TRACE(testing::PrintToString(args));
    const auto plain = Run(args);
    const std::string dump = test_support::ReadFile(File("unique.txt"));
    test_support::RemoveFile(File("unique.txt"));
    args.push_back("--json=out" + std::to_string(i) + ".jsonl");
    const auto withJson = Run(args);
    EXPECT_EQ(withJson.out, plain.out);
    EXPECT_EQ(withJson.err, plain.err);
    EXPECT_EQ(withJson.exitCode, plain.exitCode);
    EXPECT_EQ(test_support::ReadFile(File("unique.txt")), dump);
    test_support::RemoveFile(File("unique.txt"));
    EXPECT_NE(test_support::ReadFile(File(args.back().substr(7))), "");
  }
}

// --cross: a match in a named file read before is one of the named pass,
// with a library or without one (-c!); only library matches are of the
// collection pass.
TEST_F(JsonTest, ACrossMatchIsOfTheNamedPass) {
  Write("b.txt", kRoomTurned);
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> matches;  // of b.txt's level: pass and path
  } cases[] = {
      {{"--json=-", "--cross", "-*", "a.txt", "b.txt"},  // a.txt holds three copies
       {"collection " + W("Collections/base.txt"), "named a.txt", "named a.txt", "named a.txt"}},
      {{"--json=-", "--cross", "-c!", "a.txt", "b.txt"}, {"named a.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const auto result = Run(c.args);
    ASSERT_EQ(result.exitCode, 0);
    std::vector<std::string> matches;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
      const nlohmann::json record = nlohmann::json::parse(line);
      if (record["type"] != "level" || record["path"] != "b.txt") continue;
      for (const auto& match : record["matches"]) {
        matches.push_back(match["pass"].get<std::string>() + " " +
                          match["path"].get<std::string>());
      }
    }
    EXPECT_EQ(matches, c.matches);
  }
}

TEST_F(JsonTest, GroupRecordsWithTheGroupReport) {
  Write("Collections/twin.txt", kRoomManCorner);
  const auto result = Run({"--json=-", "-C"});
  const std::string group =
      R"({"type":"group","group":1,"head":{"path":")" + base_ + R"(","level":1,)"
      R"("first_line":1,"last_line":5},"members":[{"marker":"~=",)"
      R"("path":")" + InJson(W("Collections/twin.txt")) +
      R"(","level":1,"first_line":1,"last_line":5}]})";
  EXPECT_NE(result.out.find(test_support::AsPrinted("\n" + group + "\n")), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(R"("unique":null,"group":1,"matches":[]})"), std::string::npos);
}

TEST_F(JsonTest, FileWithContentIsRefusedBeforeAnythingIsRead) {
  Write("out.jsonl", "someone's data\n");
  Expect(Run({"-c", "a.txt", "--json=out.jsonl", "-uunique.txt"}), "",
         "File <out.jsonl> is not empty!\n", 1);
  EXPECT_EQ(Json(), "someone's data\n");
  EXPECT_FALSE(test_support::FileExists(File("unique.txt")));
  Expect(Run({"a.txt", "--json=no/such/folder.jsonl"}), "",
         "Can not create <no/such/folder.jsonl>!\n", 1);
}

TEST_F(JsonTest, TheDumpFileCannotBeTheJsonFileToo) {
#ifdef _WIN32
  // The JSON report holds its file without sharing: the dump cannot open it.
  Expect(Run({"-c", "a.txt", "-uout.jsonl", "--json=out.jsonl"}), "",
         "Can not create <out.jsonl>!\n", 1);
  EXPECT_EQ(Json(), "");
#else
  // Told before either is written: the file stays empty, and the next run
  // takes it over.
  Expect(Run({"-c", "a.txt", "-uout.jsonl", "--json=out.jsonl"}), "",
         "Can not write the dump and a report into the same file <out.jsonl>!\n", 1);
  EXPECT_EQ(Json(), "");
  Expect(Run({"-c", "a.txt", "-u./out.jsonl", "--json=out.jsonl"}), "",
         "Can not write the dump and a report into the same file <./out.jsonl>!\n", 1);
  EXPECT_EQ(Json(), "");
  EXPECT_EQ(Run({"-*", "a.txt", "--json=out.jsonl"}).exitCode, 0);
  EXPECT_EQ(Json(), Records());
#endif
}

#ifndef _WIN32
// With --json=- the JSON lines are the run's product: standard output that
// fails to take them (a full disk, a reader that quit) is told and ends the
// run with exit code 1. The text report's lines are lost as they always
// were, with exit code 0.
TEST_F(JsonTest, AFailedWriteToStandardOutputIsAnErrorWithDash) {
  const std::string processed = kProcessing + "Processing a.txt\n";
  const std::string failed = "Can not write <->!\n";  // once, when it is found out
  const struct {
    const char* name;
    bool json;
    bool closedPipe;  // else /dev/full
    int exitCode;
  } cases[] = {
      {"JSON into a full device", true, false, 1},
      {"JSON into a closed pipe", true, true, 1},
      {"text into a full device", false, false, 0},
  };
  if (!test_support::FileExists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"-*", "a.txt"};
    if (c.json) args.push_back("--json=-");
    const auto result = c.closedPipe
                            ? test_support::RunProgramIntoClosedPipe(args, cwd())
                            : test_support::RunProgramInto("/dev/full", args, cwd());
    std::string err = result.err;
    const size_t said = err.find(failed);
    EXPECT_EQ(said != std::string::npos, c.json);
    if (said != std::string::npos) err.erase(said, failed.size());
    EXPECT_EQ(err, processed);
    EXPECT_EQ(result.exitCode, c.exitCode);
  }
}
#endif

TEST_F(JsonTest, AnEmptyFileIsTakenOver) {
  Write("out.jsonl", "");
  EXPECT_EQ(Run({"-*", "a.txt", "--json=out.jsonl"}).exitCode, 0);
  EXPECT_EQ(Json(), Records());
}

TEST_F(JsonTest, ItsOwnFileIsNeverReadAsALevelFile) {
  const auto plain = Run({"-c"});
  const auto inside = Run({"-c", "--json=Collections/out.jsonl"});
  EXPECT_EQ(inside.out, plain.out);
  EXPECT_EQ(inside.err, plain.err);
  EXPECT_EQ(test_support::ReadFile(File("Collections/out.jsonl")).find("out.jsonl"),
            std::string::npos);
}

TEST_F(JsonTest, WithDashTheCommandLineMessagesGoToStandardError) {
  const auto conflict = Run({"--json=-", "-E", "-i", "a.txt"});
  EXPECT_EQ(conflict.out, "");
  EXPECT_EQ(conflict.err, test_support::AsPrinted("Do not mix -T, -E, -i\n"));
  EXPECT_EQ(conflict.exitCode, 1);
  const auto invalid = Run({"--json=-", "-x", "a.txt"});
  EXPECT_EQ(invalid.out, "");
  EXPECT_EQ(invalid.err, test_support::AsPrinted("invalid option >>>-x<<<\n"));
  EXPECT_EQ(invalid.exitCode, 1);
  // A JSON file leaves standard output to the text as always.
  Expect(Run({"--json=out.jsonl", "-E", "-i", "a.txt"}), "Do not mix -T, -E, -i\n", "", 1);
  Expect(Run({"--json=", "a.txt"}), "", "invalid option >>>--json=<<<\n", 1);
}

TEST_F(JsonTest, EveryLineIsJsonWhateverTheBytes) {
  // Control characters would make the file binary: they go into its name.
  std::string title = "Title: ";
  for (int byte = '!'; byte < 256; ++byte) title += static_cast<char>(byte);
  // A name of bytes that are no UTF-8 can only be made on POSIX systems.
#ifdef _WIN32
  const std::string name = "odd name.txt";
  const std::string shown = name;
#else
  const std::string name = "odd \xFF\x01 name.txt";
  const std::string shown = "odd \xEF\xBF\xBD\x01 name.txt";
#endif
  Write(name, std::string(kRoom) + title + "\nAuthor: \xC3\x28\xE2\x82\n");
  const auto result = Run({"--json=-", "-c!", "odd*"});
  ASSERT_EQ(result.exitCode, 0);
  std::vector<nlohmann::json> records;
  size_t start = 0;
  for (size_t end; (end = result.out.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = result.out.substr(start, end - start);
    try {
      records.push_back(nlohmann::json::parse(line));
    } catch (const nlohmann::json::exception& e) {
      ADD_FAILURE() << e.what() << ": " << line;
    }
  }
  EXPECT_EQ(start, result.out.size());  // every record ends its line
  ASSERT_EQ(records.size(), 3u);        // the file, its level, the summary
  const nlohmann::json& level = records[1];
  EXPECT_EQ(level["path"], shown);
  EXPECT_EQ(level["title"].get<std::string>().substr(0, 4), "!\"#$");
  EXPECT_EQ(level["author"], "\xEF\xBF\xBD(\xEF\xBF\xBD");
#ifndef _WIN32
  EXPECT_NE(result.out.find("\\u0001"), std::string::npos);  // the name's control character
#endif
}

}  // namespace
}  // namespace e2e
