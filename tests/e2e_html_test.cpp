// End to end: the HTML page. --html=FILE writes it beside the text report,
// which stays byte for byte what it is without it. Its entries follow the
// run: one "pair" per duplicate line block of the text report with the
// same marker and a board per level, one "group" per group of the group
// report, one "invalid" per invalid level, one "pair" of marker "sim" per
// level reported as similar. Hostile titles and file names
// are escaped; the file is refused as the JSON file is.
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e_fixture.h"

namespace e2e {
namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// The entries of a page: the section's class, its data-marker (or
// data-reason) and how many boards it holds.
struct Entry {
  std::string cssClass;
  std::string tag;
  size_t boards = 0;
  bool operator==(const Entry& other) const {
    return cssClass == other.cssClass && tag == other.tag && boards == other.boards;
  }
};

void PrintTo(const Entry& entry, std::ostream* os) {
  *os << entry.cssClass << " " << entry.tag << " " << entry.boards;
}

std::vector<Entry> Entries(const std::string& page) {
  std::vector<Entry> entries;
  static const std::regex kSection(
      "<section class=\"(pair|group|invalid)\" data-(?:marker|reason)=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), kSection);
       it != std::sregex_iterator(); ++it) {
    const size_t start = static_cast<size_t>(it->position());
    const size_t end = page.find("</section>", start);
    Entry entry{(*it)[1], (*it)[2], Count(page.substr(start, end - start), "<svg class=\"board\"")};
    entries.push_back(entry);
  }
  return entries;
}

// The pairs the text report's duplicate lines call for: a "dup(n)" line
// starts a level, with its marker; each further match line adds a board.
std::vector<Entry> PairsOfText(const std::string& text) {
  std::vector<Entry> pairs;
  static const std::regex kFirst("^dup\\(\\d+\\) +\\d+ \\( *\\d+ - *\\d+\\) (\\S+) ");
  static const std::regex kFurther("^ {20,}(\\S+) +\\d+ \\(");
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = text.substr(start, end - start);
    std::smatch match;
    if (std::regex_search(line, match, kFirst)) {
      pairs.push_back(Entry{"pair", match[1], 2});
    } else if (!pairs.empty() && std::regex_search(line, match, kFurther)) {
      pairs.back().boards += 1;
    }
  }
  return pairs;
}

std::vector<Entry> PairsOf(const std::vector<Entry>& entries) {
  std::vector<Entry> pairs;
  for (const Entry& entry : entries) {
    if (entry.cssClass == "pair") pairs.push_back(entry);
  }
  return pairs;
}

class HtmlTest : public E2eTest {
 protected:
  void SetUp() override {
    Write("Collections/base.txt", std::string(kRoom) + "Title: Room\n\n" + kSplit +
                                      "\n" + kHall + "\n" + kRoom);
    Write("Collections/more/twin.txt", std::string(kRoomTurned) + "\n" + kTwoTargets + "\n" +
                                           kSplitOther + "\n" + kHallPillar);
    // The room turned, the room with the man in a corner, a level without
    // man, the split room with the man apart, the room turned again.
    Write("a.txt", std::string(kRoomTurned) + "\n" + kRoomManCorner + "\n" + kNoMan + "\n" +
                       kSplitOther + "\n" + kRoomTurned + "\n" + kOpen);
  }
  std::string Page(const std::string& name) { return test_support::ReadFile(File(name)); }
};

TEST_F(HtmlTest, EntriesFollowTheTextReportWhichStaysTheSame) {
  const std::vector<std::vector<std::string>> optionSets = {
      {"-c"},
      {"-c", "-*", "-m"},
      {"-m", "a.txt"},
      {"-*", "-m", "a.txt"},
      {"-c", "-b", "-*", "a.txt"},
      {"-T", "-m", "a.txt"},
      {"-c!", "--cross", "a.txt", "a.txt"},
  };
  for (size_t i = 0; i < optionSets.size(); ++i) {
    std::vector<std::string> args = optionSets[i];
    SCOPED_TRACE(testing::PrintToString(args));
    const auto plain = Run(args);
    const std::string name = "out" + std::to_string(i) + ".html";
    args.push_back("--html=" + name);
    const auto withHtml = Run(args);
    EXPECT_EQ(withHtml.out, plain.out);
    EXPECT_EQ(withHtml.err, plain.err);
    EXPECT_EQ(withHtml.exitCode, plain.exitCode);
    const std::string page = Page(name);
    const std::vector<Entry> pairs = PairsOfText(plain.out);
    EXPECT_FALSE(pairs.empty());
    EXPECT_EQ(PairsOf(Entries(page)), pairs);
    EXPECT_EQ(page.substr(0, 15), "<!DOCTYPE html>");
    EXPECT_EQ(page.substr(page.size() - 15), "</body></html>\n");
  }
}

// The groups and the invalid levels against the JSON report of the same
// run.
TEST_F(HtmlTest, GroupsAndInvalidLevelsFollowTheRun) {
  const auto result = Run({"-C", "-m", "a.txt", "--json=out.jsonl", "--html=out.html"});
  ASSERT_EQ(result.exitCode, 0);
  std::vector<Entry> expected;
  const std::string json = Page("out.jsonl");
  size_t start = 0;
  for (size_t end; (end = json.find('\n', start)) != std::string::npos; start = end + 1) {
    const nlohmann::json record = nlohmann::json::parse(json.substr(start, end - start));
    if (record["type"] == "level" && record["valid"] == false) {
      const std::string reason = record["reason"];
      expected.push_back(Entry{"invalid", reason, reason == "too_large" ? 0u : 1u});
    }
    if (record["type"] == "level" && !record["matches"].empty()) {
      expected.push_back(
          Entry{"pair", record["matches"][0]["marker"], 1 + record["matches"].size()});
    }
    if (record["type"] == "group") {
      std::string markers;
      for (const auto& member : record["members"]) {
        markers += (markers.empty() ? "" : " ") + member["marker"].get<std::string>();
      }
      expected.push_back(Entry{"group", markers, 1 + record["members"].size()});
    }
  }
  const std::vector<Entry> entries = Entries(Page("out.html"));
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(Count(Page("out.html"), "class=\"group\""), 2u);
  EXPECT_EQ(Count(Page("out.html"), "class=\"invalid\""), 3u);
}

// The pairs of a page in order, as text.
std::vector<std::string> PairSections(const std::string& page) {
  std::vector<std::string> sections;
  for (size_t at = page.find("<section class=\"pair\""); at != std::string::npos;
       at = page.find("<section class=\"pair\"", at + 1)) {
    sections.push_back(page.substr(at, page.find("</section>", at) - at));
  }
  return sections;
}

// The svg elements of a section without their labels.
std::vector<std::string> Boards(const std::string& section) {
  std::vector<std::string> boards;
  static const std::regex kLabel(" aria-label=\"[^\"]*\"");
  for (size_t at = section.find("<svg class=\"board\""); at != std::string::npos;
       at = section.find("<svg class=\"board\"", at + 1)) {
    const std::string svg = section.substr(at, section.find("</svg>", at) - at);
    boards.push_back(std::regex_replace(svg, kLabel, ""));
  }
  return boards;
}

// The turned room is drawn as its match turned back: both pictures are the
// same, cell for cell. The room with the man in a corner marks on each
// board where the other board's man stands.
TEST_F(HtmlTest, MatchesAreTurnedOntoTheLevelAndMenApartAreMarked) {
  ASSERT_EQ(Run({"-m", "a.txt", "--html=out.html"}).exitCode, 0);
  const std::vector<std::string> sections = PairSections(Page("out.html"));
  ASSERT_GE(sections.size(), 2u);
  ASSERT_NE(sections[0].find("data-marker=\"==\""), std::string::npos) << sections[0];
  const std::vector<std::string> turned = Boards(sections[0]);
  ASSERT_EQ(turned.size(), 2u);
  EXPECT_EQ(turned[0], turned[1]);
  EXPECT_EQ(Count(sections[0], "class=\"o\""), 0u);
  ASSERT_NE(sections[1].find("data-marker=\"~=\""), std::string::npos) << sections[1];
  const std::vector<std::string> apart = Boards(sections[1]);
  ASSERT_EQ(apart.size(), 3u);  // the room in the collection, the turned room before it
  for (const std::string& board : apart) EXPECT_EQ(Count(board, "class=\"o\""), 1u) << board;
}

// The path data of the pieces of one class in a board, empty without.
std::string PathOf(const std::string& board, const std::string& cssClass) {
  const std::string start = "<path class=\"" + cssClass + "\" d=\"";
  const size_t at = board.find(start);
  if (at == std::string::npos) return "";
  const size_t from = at + start.size();
  return board.substr(from, board.find('"', from) - from);
}

// The second level is the first mirrored, one box moved a cell along its
// row: the match is mirrored back onto it, and the two cells where the
// boxes differ, (3, 3) and (3, 4) of the level, are outlined on both
// boards; the box they share stands at (2, 5) on both.
TEST_F(HtmlTest, ASimilarLevelIsAPairWithTheDifferingCellsOutlined) {
  Write("sim.txt",
        "########\n#      #\n# $  . #\n#@ $  .#\n#      #\n########\n\n"
        "########\n#      #\n# .  $ #\n#. $  @#\n#      #\n########\n");
  const auto plain = Run({"--similar", "sim.txt"});
  const auto withHtml = Run({"--similar", "sim.txt", "--html=out.html"});
  EXPECT_EQ(withHtml.out, plain.out);
  ASSERT_NE(plain.out.find("sim(1)         2 (    8 -   13)"), std::string::npos) << plain.out;
  const std::string page = Page("out.html");
  EXPECT_EQ(PairsOf(Entries(page)), (std::vector<Entry>{Entry{"pair", "sim", 2}}));
  const std::vector<std::string> sections = PairSections(page);
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_NE(sections[0].find("2 cells differ"), std::string::npos) << sections[0];
  const std::vector<std::string> boards = Boards(sections[0]);
  ASSERT_EQ(boards.size(), 2u);
  struct Expected {
    const char* what;
    const char* movedBox;  // the box that stands elsewhere on the other board
  };
  const Expected expected[] = {{"the level", "M3.15 3.15h"}, {"the match", "M4.15 3.15h"}};
  for (size_t i = 0; i < boards.size(); ++i) {
    SCOPED_TRACE(expected[i].what);
    const std::string outline = PathOf(boards[i], "d");
    EXPECT_EQ(Count(outline, "M"), 2u) << outline;
    EXPECT_NE(outline.find("M3.06 3.06h"), std::string::npos) << outline;
    EXPECT_NE(outline.find("M4.06 3.06h"), std::string::npos) << outline;
    const std::string boxes = PathOf(boards[i], "b");
    EXPECT_EQ(Count(boxes, "M"), 2u) << boxes;
    EXPECT_NE(boxes.find("M5.15 2.15h"), std::string::npos) << boxes;
    EXPECT_NE(boxes.find(expected[i].movedBox), std::string::npos) << boxes;
  }
  EXPECT_NE(page.find("Similar levels: 1."), std::string::npos);
}

// With -C the other entries stay those of a run without --similar (the
// group and the invalid level), and each level reported as similar is
// drawn as -c -* draws it.
TEST_F(HtmlTest, WithGroupsASimilarLevelIsDrawnAsWithoutThem) {
  Run({"-C", "--html=groups.html"});
  Run({"-C", "--similar", "--html=grouped.html"});
  Run({"-c", "-*", "--similar", "--html=compared.html"});
  const auto similarSections = [](const std::string& page) {
    std::vector<std::string> sections;
    for (const std::string& section : PairSections(page)) {
      if (section.find("data-marker=\"sim\"") != std::string::npos) sections.push_back(section);
    }
    return sections;
  };
  const std::string grouped = Page("grouped.html");
  const std::vector<std::string> similar = similarSections(grouped);
  EXPECT_EQ(similar.size(), 1u);  // the hall with a pillar
  EXPECT_EQ(similar, PairSections(grouped));  // -C draws no other pair
  EXPECT_EQ(similar, similarSections(Page("compared.html")));
  std::vector<Entry> others;
  for (const Entry& entry : Entries(grouped)) {
    if (entry.tag != "sim") others.push_back(entry);
  }
  EXPECT_EQ(others, Entries(Page("groups.html")));
}

TEST_F(HtmlTest, HostileTitlesAndNamesAreEscaped) {
  // Quotes and angle brackets can only be put into names on POSIX systems.
#ifdef _WIN32
  const std::string name = "odd 'name'.txt";
#else
  const std::string name = "odd \"<b>\" \xFF name.txt";
#endif
  Write(name, std::string(kRoom) + "Title: <script>alert(1)</script>\nAuthor: Caf\xE9 \"O'Neil\"\n\n" +
                  kRoomTurned + "Title: </figcaption><img src=x onerror=alert(2)>\n");
  const auto result = Run({"-c!", "odd*", "--html=out.html"});
  ASSERT_EQ(result.exitCode, 0);
  const std::string page = Page("out.html");
  EXPECT_EQ(Count(page, "<script"), 1u);  // the page's own
  EXPECT_EQ(Count(page, "<img"), 0u);
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page.find("Caf\xEF\xBF\xBD &quot;O&#39;Neil&quot;"), std::string::npos);
  EXPECT_EQ(page.find('\xE9'), std::string::npos);
#ifndef _WIN32
  EXPECT_NE(page.find("odd &quot;&lt;b&gt;&quot; \xEF\xBF\xBD name.txt"), std::string::npos);
  EXPECT_EQ(page.find('\xFF'), std::string::npos);
#endif
  EXPECT_EQ(Entries(page), (std::vector<Entry>{Entry{"pair", "==", 2}}));
}

TEST_F(HtmlTest, TheFileIsRefusedAsTheJsonFileIs) {
  Write("full.html", "someone's page\n");
  Expect(Run({"-c", "a.txt", "--html=full.html"}), "", "File <full.html> is not empty!\n", 1);
  EXPECT_EQ(Page("full.html"), "someone's page\n");
#ifdef _WIN32
  // A report holds its file without sharing: the next output cannot open it.
  Expect(Run({"a.txt", "--html=same.out", "--json=same.out"}), "", "Can not create <same.out>!\n",
         1);
  Expect(Run({"a.txt", "--html=dump.out", "-udump.out"}), "", "Can not create <dump.out>!\n", 1);
#else
  Expect(Run({"a.txt", "--html=same.out", "--json=same.out"}), "",
         "File <same.out> is not empty!\n", 1);
  Expect(Run({"a.txt", "--html=dump.out", "-udump.out"}), "",
         "Can not write the dump and a report into the same file <dump.out>!\n", 1);
#endif
  Expect(Run({"--html=-", "a.txt"}), "", "invalid option >>>--html=-<<<\n", 1);
  Expect(Run({"--html=", "a.txt"}), "", "invalid option >>>--html=<<<\n", 1);
}

TEST_F(HtmlTest, ItsOwnFileIsNeverReadAsALevelFile) {
  const auto elsewhere = Run({"-c", "--html=out.html"});
  const auto inside = Run({"-c", "--html=Collections/out.html"});
  EXPECT_EQ(inside.out, elsewhere.out);
  EXPECT_EQ(inside.exitCode, 0);
  EXPECT_NE(Page("Collections/out.html").find("</html>"), std::string::npos);
}

}  // namespace
}  // namespace e2e
