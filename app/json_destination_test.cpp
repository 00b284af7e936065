// Where the JSON report goes: a new or empty file, written in blocks and
// at the end, never a file with content; a failed write said once; and
// standard output.
#include "app/json_destination.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/recording_report.h"
#include "tests/test_support.h"

namespace {

using test_support::ReadFile;
using test_support::ScratchFolder;
using test_support::WriteFile;
using Events = std::vector<std::string>;

TEST(JsonDestinationTest, LinesGoToTheFileInBlocksAndAtTheEnd) {
  // The file is looked at while it is written: on Windows it is written
  // without sharing, and nobody else may open it meanwhile.
  SOKOTWIN_POSIX_ONLY("reading a file that is being written");
  ScratchFolder folder;
  const std::string path = folder.File("report.jsonl");
  RecordingReport troubles;
  JsonDestination destination;
  ASSERT_TRUE(destination.Open(path.c_str(), &troubles));
  destination.WriteLine("{\"a\":1}");
  EXPECT_EQ(ReadFile(path), "");  // gathered
  const std::string line(JsonDestination::kBlockSize, 'x');
  destination.WriteLine(line);
  EXPECT_EQ(ReadFile(path), "{\"a\":1}\n" + line + "\n");  // a block's worth
  destination.WriteLine("{}");
  destination.Flush();
  EXPECT_EQ(ReadFile(path), "{\"a\":1}\n" + line + "\n{}\n");
  EXPECT_FALSE(destination.WriteFailed());
  EXPECT_EQ(troubles.events, Events());
}

TEST(JsonDestinationTest, RefusesAsTheDumpFileIs) {
  ScratchFolder folder;
  const struct {
    const char* name;
    const char* content;  // null: no file there
    const char* said;
  } cases[] = {
      {"full.jsonl", "data\n", "not empty"},
      {"no/folder.jsonl", nullptr, "can't create"},
  };
  for (const auto& c : cases) {
    const std::string path = folder.File(c.name);
    if (c.content != nullptr) WriteFile(path, c.content);
    RecordingReport troubles;
    JsonDestination destination;
    EXPECT_FALSE(destination.Open(path.c_str(), &troubles)) << c.name;
    EXPECT_EQ(troubles.events, Events{"dump file " + path + ": " + c.said});
    EXPECT_EQ(ReadFile(path), c.content != nullptr ? c.content : "");
    EXPECT_FALSE(destination.FileIdentity().valid);
  }
}

TEST(JsonDestinationTest, AnEmptyFileIsTakenOverAndKnownToTheWalk) {
  SOKOTWIN_POSIX_ONLY("opening a file that is being written");
  ScratchFolder folder;
  const std::string path = folder.File("empty.jsonl");
  WriteFile(path, "");
  RecordingReport troubles;
  JsonDestination destination;
  ASSERT_TRUE(destination.Open(path.c_str(), &troubles));
  VFileStream same;
  ASSERT_TRUE(same.Open(path.c_str(), OpenRead | OpenWidePath));
  EXPECT_TRUE(destination.FileIdentity() == platform::IdentityOf(same.handle));
}

TEST(JsonDestinationTest, AFailedWriteIsSaidOnceAndRemembered) {
  const char* path = "/dev/full";
  if (!test_support::FileExists(path)) GTEST_SKIP() << "no /dev/full on this system";
  RecordingReport troubles;
  JsonDestination destination;
  ASSERT_TRUE(destination.Open(path, &troubles));  // it opens; only its writes fail
  destination.WriteLine("{}");
  destination.Flush();
  destination.WriteLine("{}");
  destination.Flush();
  EXPECT_TRUE(destination.WriteFailed());
  EXPECT_EQ(troubles.events, Events{"dump file /dev/full: can't write"});
}

TEST(JsonDestinationTest, DashIsStandardOutput) {
  RecordingReport troubles;
  JsonDestination destination;
  ASSERT_TRUE(destination.Open("-", &troubles));
  fflush(stdout);
  testing::internal::CaptureStdout();
  destination.WriteLine("{\"b\":2}");
  destination.WriteLine("{}");
  destination.Flush();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "{\"b\":2}\n{}\n");
  EXPECT_FALSE(destination.FileIdentity().valid);
  EXPECT_FALSE(destination.WriteFailed());
}

}  // namespace
