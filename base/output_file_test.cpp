// Tests of opening an output file: what is created, what is taken over and
// what is refused, and that a refused file keeps its content. (FIFOs and
// devices are tried through the dump file, search/dump_lines_test.cpp.)
#include "base/output_file.h"

#include <string>

#include "gtest/gtest.h"
#include "tests/test_support.h"

namespace {

using test_support::ReadFile;
using test_support::ScratchFolder;
using test_support::WriteFile;

struct OpeningCase {
  const char* name;
  const char* existing;  // content of a file there before; null: none
  OutputOpening expected;
  const char* afterwards;  // content once "new" has been written, if opened
};

TEST(OutputFile, CreatesTakesOverOrRefuses) {
  const OpeningCase cases[] = {
      {"new.txt", nullptr, OutputOpening::kOpened, "new"},
      {"empty.txt", "", OutputOpening::kOpened, "new"},
      {"full.txt", "someone's data\n", OutputOpening::kNotEmpty, "someone's data\n"},
      {"one-byte.txt", "x", OutputOpening::kNotEmpty, "x"},
      {"no/such/folder.txt", nullptr, OutputOpening::kCannotCreate, ""},
  };
  ScratchFolder folder;
  for (const OpeningCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File(c.name);
    if (c.existing != nullptr) WriteFile(path, c.existing);
    VFileStream output;
    EXPECT_EQ(OpenOutputFile(path.c_str(), &output), c.expected);
    EXPECT_EQ(output.HasFile(), c.expected == OutputOpening::kOpened);
    if (output.HasFile()) output.Write("new", 3);
    output.Close();
    EXPECT_EQ(ReadFile(path), c.afterwards);
  }
}

TEST(OutputFile, AFolderCannotBeAnOutput) {
  ScratchFolder folder;
  VFileStream output;
  EXPECT_EQ(OpenOutputFile(folder.path().c_str(), &output), OutputOpening::kCannotCreate);
  EXPECT_FALSE(output.HasFile());
}

}  // namespace
