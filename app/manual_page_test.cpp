// The manual page (doc/sokotwin.1) has an entry for every option: each
// one-letter option of the help text and each long option of the table. An
// entry is a tagged paragraph (.TP) whose tag line sets the option in bold.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/long_options.h"
#include "tests/expected_help.h"
#include "tests/test_support.h"

namespace {

// The tag lines of the manual page's tagged paragraphs.
std::vector<std::string> ManualPageTags() {
  std::istringstream page(test_support::ReadFile(test_support::SourceDir() + "/doc/sokotwin.1"));
  std::vector<std::string> tags;
  bool tagNext = false;
  for (std::string line; std::getline(page, line);) {
    if (tagNext) tags.push_back(line);
    tagNext = line == ".TP";
  }
  return tags;
}

// Whether a tag line begins with the option, roff-escaped ("\-b"). A long
// option's name must stand whole: the tag ends there, or a blank or '='
// follows. A one-letter option may have its value glued on ("\-c folder",
// "\-c!").
bool HasEntry(const std::vector<std::string>& tags, const std::string& option, bool whole) {
  for (const std::string& tag : tags) {
    for (const char* macro : {".B ", ".BI ", ".BR "}) {
      std::string start = macro + option;
      if (tag.compare(0, start.size(), start) != 0) continue;
      if (!whole || tag.size() == start.size()) return true;
      char after = tag[start.size()];
      if (after == ' ' || after == '=') return true;
    }
  }
  return false;
}

TEST(ManualPageTest, EveryOneLetterOptionOfTheHelpHasAnEntry) {
  std::vector<std::string> tags = ManualPageTags();
  ASSERT_FALSE(tags.empty()) << "no manual page in " << test_support::SourceDir() << "/doc";
  std::istringstream help(test_support::kExpectedHelp);
  for (std::string line; std::getline(help, line);) {
    if (line.empty()) continue;
    ASSERT_EQ(line.compare(0, 4, "  '-"), 0) << line;
    EXPECT_TRUE(HasEntry(tags, std::string("\\-") + line[4], false)) << line;
  }
}

TEST(ManualPageTest, EveryLongOptionHasAnEntry) {
  std::vector<std::string> tags = ManualPageTags();
  ASSERT_FALSE(tags.empty()) << "no manual page in " << test_support::SourceDir() << "/doc";
  for (size_t i = 0; i < kLongOptionCount; ++i) {
    std::string name = kLongOptions[i].name;
    EXPECT_TRUE(HasEntry(tags, "\\-\\-" + name, true)) << "--" << name;
  }
}

}  // namespace
