// End to end, Windows only: the walk by Windows' rules. Backslash and
// drive-letter paths, "*.*" and wildcards without regard to case, hidden
// and system attributes, names and arguments beyond ASCII, UTF-16 files,
// a file locked by another program, and the -c trailing-backslash rule.
#include <windows.h>

#include <string>

#include "tests/e2e_fixture.h"

namespace e2e {
namespace {

class WindowsWalkTest : public E2eTest {
 protected:
  // The scratch folder as Windows names it, with its drive letter.
  std::string Here() const { return test_support::RealPath(cwd()); }
  bool SetAttributes(const std::string& name, DWORD attributes) {
    std::string path = File(name);
    std::wstring wide(path.begin(), path.end());  // ASCII names only
    return SetFileAttributesW(wide.c_str(), attributes) != 0;
  }
};

const char kRoomUnique[] = "  ***    1 (    1 -    5) is unique\n";

std::string Totals(const std::string& argument, int levels) {
  return "\nTotal number of levels in " + argument + ": " + std::to_string(levels) + "\n";
}

TEST_F(WindowsWalkTest, BackslashPaths) {
  Write("dir/sub/a.txt", kRoom);
  Expect(Run({"-c!", "dir\\sub"}),
         "Reading dir\\sub\\a.txt (1 levels)\n" + std::string(kRoomUnique) +
             Totals("dir\\sub", 1),
         "Processing dir\\sub\nProcessing dir\\sub\\*.*\n");
  Expect(Run({"-c!", "dir\\sub\\"}),
         "Reading dir\\sub\\a.txt (1 levels)\n" + std::string(kRoomUnique) +
             Totals("dir\\sub\\", 1),
         "Processing dir\\sub\\\nProcessing dir\\sub\\*.*\n");
}

// A path with a drive letter is shown whole, also in the collection pass,
// and is already absolute in the dump header.
TEST_F(WindowsWalkTest, DriveLetterPaths) {
  Write("lib/a.txt", kRoom);
  Write("new.txt", kRoomTurned);
  const std::string lib = Here() + "\\lib";
  Expect(Run({"-c" + lib, "-lout.txt", "new.txt"}),
         "Reading " + lib + "\\a.txt (1 levels)\n"
         "\nTotal number of levels: 1\n"
         "Reading new.txt (1 levels)\n"
         "dup(1)         1 (    1 -    5) ==     1 (    1 -    5) from " + lib + "\\a.txt\n" +
             Totals("new.txt", 1) +
             "Total number of unique levels: 0\n"
             "Total number of duplicate levels: 1\n",
         "Processing " + lib + "\nProcessing " + lib + "\\*.*\n-------\nProcessing new.txt\n");
  EXPECT_EQ(test_support::ReadFile(File("out.txt")),
            "\xEF\xBB\xBF\r\n" + lib + "\\a.txt 1 (1 -5)\r\n\r\n" +
                "#####\r\n#   #\r\n#@$.#\r\n#   #\r\n#####\r\n");
}

TEST_F(WindowsWalkTest, StarDotStarMatchesNamesWithoutADot) {
  Write("dir/levels", kRoom);
  Write("dir/a.txt", kRoom);
  Expect(Run({"-c!", "dir\\*.*"}),
         "Reading dir\\a.txt (1 levels)\n" + std::string(kRoomUnique) +
             "Reading dir\\levels (1 levels)\n" + kRoomUnique + Totals("dir\\*.*", 2),
         "Processing dir\\*.*\n");
}

// The prefix is kept as typed; the names are as the folder holds them.
TEST_F(WindowsWalkTest, WildcardsIgnoreCase) {
  Write("dir/a.txt", kRoom);
  Write("dir/B.Txt", kRoom);
  Write("dir/c.doc", kRoom);
  Expect(Run({"-c!", "DIR\\*.TXT"}),
         "Reading DIR\\a.txt (1 levels)\n" + std::string(kRoomUnique) +
             "Reading DIR\\B.Txt (1 levels)\n" + kRoomUnique + Totals("DIR\\*.TXT", 2),
         "Processing DIR\\*.TXT\n");
}

// Hidden and system entries are never read, not even when named.
TEST_F(WindowsWalkTest, HiddenAndSystemEntriesArePassedOver) {
  Write("dir/a.txt", kRoom);
  Write("dir/hidden.txt", kRoom);
  Write("dir/system.txt", kRoom);
  Write("dir/secret/b.txt", kRoom);
  ASSERT_TRUE(SetAttributes("dir/hidden.txt", FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(SetAttributes("dir/system.txt", FILE_ATTRIBUTE_SYSTEM));
  ASSERT_TRUE(SetAttributes("dir/secret", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY));
  Expect(Run({"-c!", "dir", "dir\\hidden.txt"}),
         "Reading dir\\a.txt (1 levels)\n" + std::string(kRoomUnique) + Totals("dir", 1) +
             Totals("dir\\hidden.txt", 0),
         "Processing dir\nProcessing dir\\*.*\nProcessing dir\\hidden.txt\n");
}

TEST_F(WindowsWalkTest, NamesAndArgumentsBeyondAscii) {
  const std::string folder = "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1";  // Ωμέγα
  const std::string file = "Gr\xC3\xBC\xC3\x9F" "e-\xF0\x9F\x98\x80.txt";  // Grüße-😀.txt
  Write(folder + "/" + file, kRoom);
  const std::string dump = "D\xC3\xBCmp.txt";
  Expect(Run({"-c!", "-u" + dump, folder}),
         "Reading " + folder + "\\" + file + " (1 levels)\n" + kRoomUnique + Totals(folder, 1),
         "Processing " + folder + "\nProcessing " + folder + "\\*.*\n");
  EXPECT_EQ(test_support::ReadFile(File(dump)),
            "\xEF\xBB\xBF\r\n" + Here() + "\\" + folder + "\\" + file + " (1 -5)\r\n\r\n" +
                "#####\r\n#   #\r\n#@$.#\r\n#   #\r\n#####\r\n\r\n\r\n");
}

TEST_F(WindowsWalkTest, Utf16FilesAreRead) {
  const std::u16string text = u"Title: \u00C9t\u00E9\n#####\n#@$.#\n#####\n";
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  Write("u16.txt", bytes);
  Expect(Run({"-c!", "u16.txt"}),
         "Reading u16.txt (1 levels)\n  ***    1 (    2 -    4) is unique\n" +
             Totals("u16.txt", 1),
         "Processing u16.txt\n");
}

// A file that another program holds without sharing cannot be opened: the
// run says so and goes on.
TEST_F(WindowsWalkTest, LockedFileCannotBeOpenedAndTheRunGoesOn) {
  Write("dir/a.txt", kRoom);
  Write("dir/locked.txt", kRoom);
  const std::string locked = File("dir/locked.txt");
  std::wstring wide(locked.begin(), locked.end());
  HANDLE holder = CreateFileW(wide.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  test_support::ProgramResult result = Run({"-c!", "dir"});
  CloseHandle(holder);
  Expect(result,
         "Reading dir\\a.txt (1 levels)\n" + std::string(kRoomUnique) +
             "Reading dir\\locked.txt - can't open!\n" + Totals("dir", 1),
         "Processing dir\nProcessing dir\\*.*\n");
}

// Characters Windows forbids in names match nothing.
TEST_F(WindowsWalkTest, ForbiddenCharactersMatchNothing) {
  Write("a.txt", kRoom);
  Expect(Run({"-c!", "a<.txt"}), Totals("a<.txt", 0), "No file (or directory) <a<.txt>!\n");
}

// The argument holds a blank: the command line quotes it, and the program
// gets it whole from CommandLineToArgvW.
TEST_F(WindowsWalkTest, CollectionFolderLosesOneTrailingBackslash) {
  Write("My Lib/a.txt", kRoom);
  Expect(Run({"-cMy Lib\\"}),
         "Reading My Lib\\a.txt (1 levels)\n"
         "\nTotal number of levels: 1\n",
         "Processing My Lib\nProcessing My Lib\\*.*\n-------\n");
}

}  // namespace
}  // namespace e2e
