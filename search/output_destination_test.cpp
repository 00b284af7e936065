// Where an output of the run goes: a new or empty file, lines written in
// blocks and at the end, never a file with content; a failed write said
// once; and standard output.
#include "search/output_destination.h"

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

TEST(OutputDestinationTest, LinesGoToTheFileInBlocksAndAtTheEnd) {
  // The file is looked at while it is written: on Windows it is written
  // without sharing, and nobody else may open it meanwhile.
  SOKOTWIN_POSIX_ONLY("reading a file that is being written");
  ScratchFolder folder;
  const std::string path = folder.File("report.jsonl");
  RecordingReport troubles;
  OutputDestination destination;
  ASSERT_TRUE(destination.OpenFile(path.c_str(), &troubles));
  destination.WriteLine("{\"a\":1}");
  EXPECT_EQ(ReadFile(path), "");  // gathered
  const std::string line(OutputDestination::kBlockSize, 'x');
  destination.WriteLine(line);
  EXPECT_EQ(ReadFile(path), "{\"a\":1}\n" + line + "\n");  // a block's worth
  destination.WriteLine("{}");
  destination.Flush();
  EXPECT_EQ(ReadFile(path), "{\"a\":1}\n" + line + "\n{}\n");
  // Bytes go out at once, after the lines gathered before them.
  destination.WriteLine("[]");
  EXPECT_TRUE(destination.Write("\r\n", 2));
  EXPECT_EQ(ReadFile(path), "{\"a\":1}\n" + line + "\n{}\n[]\n\r\n");
  EXPECT_FALSE(destination.WriteFailed());
  EXPECT_EQ(troubles.events, Events());
}

TEST(OutputDestinationTest, AFileWithContentOrThatCannotBeMadeIsRefused) {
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
    OutputDestination destination;
    EXPECT_FALSE(destination.OpenFile(path.c_str(), &troubles)) << c.name;
    EXPECT_EQ(troubles.events, Events{"dump file " + path + ": " + c.said});
    EXPECT_EQ(ReadFile(path), c.content != nullptr ? c.content : "");
    EXPECT_FALSE(destination.FileIdentity().valid);
  }
}

TEST(OutputDestinationTest, AnEmptyFileIsTakenOverAndKnownToTheWalk) {
  SOKOTWIN_POSIX_ONLY("opening a file that is being written");
  ScratchFolder folder;
  const std::string path = folder.File("empty.jsonl");
  WriteFile(path, "");
  RecordingReport troubles;
  OutputDestination destination;
  ASSERT_TRUE(destination.OpenFile(path.c_str(), &troubles));
  VFileStream same;
  ASSERT_TRUE(same.Open(path.c_str(), OpenRead | OpenWidePath));
  EXPECT_TRUE(destination.FileIdentity() == platform::IdentityOf(same.handle));
}

TEST(OutputDestinationTest, AFailedWriteIsSaidOnceAndRemembered) {
  const char* path = "/dev/full";
  if (!test_support::FileExists(path)) GTEST_SKIP() << "no /dev/full on this system";
  RecordingReport troubles;
  OutputDestination destination;
  ASSERT_TRUE(destination.OpenFile(path, &troubles));  // it opens; only its writes fail
  destination.WriteLine("{}");
  destination.Flush();
  EXPECT_FALSE(destination.Write("{}", 2));
  destination.WriteLine("{}");
  destination.Flush();
  EXPECT_TRUE(destination.WriteFailed());
  EXPECT_EQ(troubles.events, Events{"dump file /dev/full: can't write"});
}

TEST(OutputDestinationTest, DashIsStandardOutput) {
  RecordingReport troubles;
  OutputDestination destination;
  destination.OpenStandardOutput(&troubles);
  fflush(stdout);
  testing::internal::CaptureStdout();
  destination.WriteLine("{\"b\":2}");
  destination.WriteLine("{}");
  destination.Write("<>", 2);
  destination.Flush();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "{\"b\":2}\n{}\n<>");
  EXPECT_FALSE(destination.FileIdentity().valid);
  EXPECT_FALSE(destination.WriteFailed());
}

}  // namespace
