// End to end: the number of threads changes nothing the program says or
// writes. Several files in nested folders, read ahead on worker threads,
// are reported, pictured and dumped in walk order, with the settings of
// their own argument; --threads=1, 2 and 4 give the same bytes. And the
// thread counts the option refuses.
#include <string>
#include <vector>

#include "tests/e2e_fixture.h"
#include "tests/level_texts.h"

namespace e2e {
namespace {

std::string Two(const std::string& a, const std::string& b) { return a + "\n" + b; }

class ThreadsTest : public E2eTest {
 protected:
  // Four collection files in nested folders and two in new; the expected output reads them in the
  // order a.txt, sub/b.txt, sub/deeper/c.txt, z.txt. The third level of d.txt is the one pictured
  // cleaned under -D.
  void SetUp() override {
    Write("Collections/a.txt", Two(kRoom, kHall));
    Write("Collections/sub/b.txt", Two(kRoomTurned, kSplit));
    Write("Collections/sub/deeper/c.txt", kRoomManCorner);
    Write("Collections/z.txt", Two(kHallPillar, kNoMan));
    Write("new/d.txt", Two(Two(kRoomBoxMoved, kSplitOther), level_texts::kManInPocket));
    Write("new/e.txt", kHallPillar);
  }
};

// The collection checked with every match (-c -*), -m, a dump of the
// unique levels, the cleaned pictures (-D) for the folder new, the
// normalized ones (-N) for a missing path and a named file.
TEST_F(ThreadsTest, OutputAndDumpAreTheSameForAnyThreadCount) {
  // The collection pass comes first with its totals, then new with the -D picture, then missing
  // with 0 levels, then new/e.txt with its -N picture. Each argument keeps the options written
  // before it: -D applies to new, and -N to missing and new/e.txt.
  const std::string out =
      "Reading " + W("Collections/a.txt") + " (2 levels)\n"
      "  ***    1 (    1 -    5) is unique\n"
      "  ***    2 (    7 -   12) is unique\n"
      "Reading " + W("Collections/sub/b.txt") + " (2 levels)\n"
      "dup(1)         1 (    1 -    5) ==     1 (    1 -    5) from a.txt\n"
      "  ***    2 (    7 -   11) is unique\n"
      "Reading " + W("Collections/sub/deeper/c.txt") + " (1 levels)\n"
      "dup(2)         1 (    1 -    5) ~=     1 (    1 -    5) from a.txt\n"
      "                          ~=     1 (    1 -    5) from " + W("sub/b.txt") + "\n"
      "Reading " + W("Collections/z.txt") + " (2 levels)\n"
      "  ***    1 (    1 -    6) is unique\n"
      "!!! Invalid level 2 (no person) lines 8 - 10\n"
      "\nTotal number of levels: 6\n"
      "Total number of unique levels: 4\n"
      "Total number of duplicate levels: 2\n"
      "Reading " + W("new/d.txt") + " (3 levels)\n"
      "  ***    1 (    1 -    5) is unique\n"
      "dup(1)         2 (    7 -   11) ##     2 (    7 -   11) from " + W("sub/b.txt") + "\n"
      "Cleaned level 3 (13 - 18), number of boxes changed to walls = 0, extra walls 2\n"
      "#######XX\n"
      "#     #XX\n"
      "# $.  #XX\n"
      "#     ###\n"
      "#    @XX#\n"
      "#########\n"
      "dup(2)         3 (   13 -   18) ~=     2 (    7 -   12) from a.txt\n"
      "Reading " + W("new/e.txt") + " (1 levels)\n"
      "dup(3)         1 (    1 -    6) ==     1 (    1 -    6) from z.txt\n"
      "\nTotal number of levels in new: 4\n"
      "Total number of unique levels: 1\n"
      "Total number of duplicate levels: 3\n"
      "\nTotal number of levels in missing: 0\n"
      "Reading new/e.txt (1 levels)\n"
      "Normalized level 1 (1 - 6)\n"
      "#######\n"
      "#     #\n"
      "#   # #\n"
      "#@$.  #\n"
      "#     #\n"
      "#######\n"
      "dup(1)         1 (    1 -    6) ==     1 (    1 -    6) from z.txt\n"
      "\nTotal number of levels in new/e.txt: 1\n"
      "Total number of unique levels: 0\n"
      "Total number of duplicate levels: 1\n";
  // One "Processing" line for each folder walked; "-------" ends the collection pass. The missing
  // path is reported here, on standard error.
  const std::string err = "Processing Collections\n"
                          "Processing " + Listed("Collections") + "\n"
                          "Processing " + Listed("Collections/sub") + "\n"
                          "Processing " + Listed("Collections/sub/deeper") + "\n"
                          "-------\n"
                          "Processing new\n"
                          "Processing " + Listed("new") + "\n"
                          "No file (or directory) <missing>!\n"
                          "Processing new/e.txt\n";
  // The -u dump holds only the levels reported as unique: a.txt 1 and 2, sub/b.txt 2, z.txt 1 and
  // new/d.txt 1, five in all. It starts with a UTF-8 byte order mark and uses CRLF line ends.
  const std::string dump =
      "\xEF\xBB\xBF\r\n" +
      FullPath(W("Collections/a.txt")) + " (1 -5)\r\n\r\n"
      "#####\r\n#   #\r\n#@$.#\r\n#   #\r\n#####\r\n\r\n\r\n\r\n" +
      FullPath(W("Collections/a.txt")) + " (7 -12)\r\n\r\n"
      "#######\r\n#     #\r\n#     #\r\n#@$.  #\r\n#     #\r\n#######\r\n\r\n\r\n" +
      FullPath(W("Collections/sub/b.txt")) + " (7 -11)\r\n\r\n"
      "#####\r\n#.$ #\r\n#@$.#\r\n#.$ #\r\n#####\r\n\r\n\r\n" +
      FullPath(W("Collections/z.txt")) + " (1 -6)\r\n\r\n"
      "#######\r\n#     #\r\n#   # #\r\n#@$.  #\r\n#     #\r\n#######\r\n\r\n\r\n\r\n" +
      FullPath(W("new/d.txt")) + " (1 -5)\r\n\r\n"
      "#####\r\n#   #\r\n#@ .#\r\n# $ #\r\n#####\r\n\r\n\r\n\r\n";
  // Each thread count must give the same standard output, standard error and dump bytes, so
  // reading ahead on workers may not change order or content.
  for (const char* threads : {"--threads=1", "--threads=2", "--threads=4"}) {
    SCOPED_TRACE(threads);
    // Adding 10 skips "--threads=", giving unique1.txt, unique2.txt and unique4.txt, so each run
    // checks its own dump and not one left by an earlier run.
    const std::string dumpName = std::string("unique") + (threads + 10) + ".txt";
    Expect(Run({"-c", "-*", "-m", "-u" + dumpName, threads, "-D", "new", "-N", "missing",
                "new/e.txt"}),
           out, err);
    EXPECT_EQ(test_support::ReadFile(File(dumpName)), dump);
  }
}

TEST_F(ThreadsTest, ThreadCountsFromOneTo256Only) {
  // Refused forms: no value, an empty value, 0, 257, a sign, trailing text, a leading blank and a
  // number too large. Each one gives no output, the "invalid option" message and exit code 1.
  for (const char* arg : {"--threads", "--threads=", "--threads=0", "--threads=257",
                          "--threads=-1", "--threads=+2", "--threads=2x", "--threads= 2",
                          "--threads=99999999999"}) {
    SCOPED_TRACE(arg);
    Expect(Run({arg, "new/e.txt"}), "", std::string("invalid option >>>") + arg + "<<<\n", 1);
  }
  const std::string out = "Reading new/e.txt (1 levels)\n"
                          "  ***    1 (    1 -    6) is unique\n"
                          "\nTotal number of levels in new/e.txt: 1\n";
  // The bounds 1 and 256 are accepted, and so is a value with leading zeros. Each of these runs
  // reports new/e.txt exactly as a run without the option would.
  for (const char* arg : {"--threads=1", "--threads=256", "--threads=007"}) {
    SCOPED_TRACE(arg);
    Expect(Run({"-c!", arg, "new/e.txt"}), out, "Processing new/e.txt\n");
  }
}

}  // namespace
}  // namespace e2e
