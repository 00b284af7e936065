// The JSON report's records, line by line: the file records with every
// outcome and hostile paths (quotes, control characters, bytes that are not
// UTF-8), the level record whole and its fields under every validity,
// pass and compare mode, the matches with each marker and the path of the
// file they name, the group and summary records.
#include "search/json_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/drawn_levels.h"

namespace {

using Json = nlohmann::json;

// Keeps every written line in memory, so that a test can compare the exact text of each record
// rather than parse an output stream, and counts the flushes, so that a test can check when the
// report flushes.
class CollectedLines : public LineWriter {
 public:
  void WriteLine(const std::string& line) override { lines.push_back(line); }
  void Flush() override { ++flushes; }
  std::vector<std::string> lines;
  // SummariesOfBothPasses expects exactly one flush after RunEnded; no other event in these tests
  // is checked for flushing.
  int flushes = 0;
};

// A room whose identity is worked out by hand: every cell of it but the
// box's is the man's, so its board is "#####", "#@@@#", "#@$+#", "#@@@#",
// "#####"; the smallest MD5 of its eight orientations begins 802053E5FB84E767.
const drawn::Rows kRoom = {"#####", "#   #", "#@$.#", "#   #", "#####"};
// The "id" of every record of kRoom. ValidityAndWhatALevelWithoutExaminationLacks expects it under
// every validity, including the cases without examination, since the identity is computed from the
// level as read.
const char kRoomIdentity[] = "802053E5FB84E767";

// A key whose digest the key digest's own documentation works out:
// 3 x 3, packed 01 03 C8, the man at 6.
void SetWorkedForm(LevelKey* key) {
  // Static so that the bytes outlive the call: the key keeps only a pointer to them, and the
  // record is written later, in Done.
  static const uint8_t kPacked[] = {0x01, 0x03, 0xC8};
  key->form.packed = kPacked;
  key->form.packedSize = 3;
  key->form.normWidth = 3;
  key->form.normHeight = 3;
  key->form.normManPos = 6;
}
// The "key" expected of any record whose entry was filled by SetWorkedForm and whose outcome
// carries that entry; a level without examination gets null instead.
const char kWorkedDigest[] = "d9b1605a874780b5e790716acb70aa17";

// Sets the number and lines but leaves the file pointer as it was. A key with no file stands for
// an entry of the named pass, which the report names by the file being read.
void SetPlace(LevelKey* key, int number, int first, int last) {
  key->levelNumber = number;
  key->firstLine = first;
  key->lastLine = last;
}

// Bytes that must survive as JSON: a quote, a backslash, a control
// character, a tab, a Latin-1 byte (not UTF-8) and a UTF-8 letter.
const char kHostile[] = "a\"b\\c\x01\t\xE9|\xC3\xA9";
const char kHostileJson[] = "a\\\"b\\\\c\\u0001\\t\xEF\xBF\xBD|\xC3\xA9";

class JsonReportTest : public ::testing::Test {
 protected:
  // settings_ and out_ are declared before report_, so they are built before the report takes its
  // copy of the settings and the writer's address.
  JsonReportTest() : report_(settings_, &out_) {
    // The found path keeps the "Collections/" prefix that the display path lacks. The records are
    // expected to carry the found path.
    collectionFile_.foundPath.Assign("Collections/Sub/a.txt");
    collectionFile_.displayPath.Assign("Sub/a.txt");
    // The full path is the map key by which the report later finds this file's found path for
    // matches and group members.
    collectionFile_.fullPath.Assign("/home/c/Collections/Sub/a.txt");
    namedFile_.foundPath.Assign("new/b.txt");
    namedFile_.fullPath.Assign("/home/c/new/b.txt");
    namedFile_.namedPass = true;
    SetCollectionEntry(&earlier_, 3, 20, 31);
    SetPlace(&sameFile_, 1, 2, 9);  // an entry of the named pass: no names
  }

  // An entry of the collection file, with its names.
  void SetCollectionEntry(LevelKey* key, int number, int first, int last) {
    // Points the entry at the collection file, so that the report can name it by its found path
    // once ReadCollectionFile has recorded that file.
    key->file = &collectionFile_;
    SetPlace(key, number, first, last);
  }

  // Tells the report that the collection file was read, as a run would
  // before any match names it.
  void ReadCollectionFile() {
    FileReading reading;
    reading.levelCount = 5;
    // Without this call the report has no record of the collection file, so a match pointing into
    // it could not be named by its found path.
    report_.FileRead(collectionFile_, reading);
    // Drops the file record so that the test's expectations see only the lines that follow.
    out_.lines.clear();
  }

  // The record of the room, done with outcome, as the one line
  // written, parsed.
  Json Done(const SourceFile& file, const LevelOutcome& outcome) {
    // Clears earlier lines so that the size check counts only the record of this one LevelDone.
    out_.lines.clear();
    const StoredLevel stored = StoredLevelOf(*level_, true);
    const LevelPlace place{&file, &stored, 4};
    report_.LevelDone(place, outcome);
    // EXPECT rather than ASSERT, so a missing line fails the test without stopping it; the empty
    // Json returned then lets the caller's lookups give null instead of parsing a line that is not
    // there.
    EXPECT_EQ(out_.lines.size(), 1u);
    return out_.lines.empty() ? Json() : Json::parse(out_.lines.back());
  }

  // An outcome of a level that was examined and compared.
  LevelOutcome Compared() {
    LevelOutcome outcome;
    // The outcome points at the fixture's exam_ and entry_, so a test sets their counts and form
    // before calling Done.
    outcome.exam = &exam_;
    outcome.entry = &entry_;
    outcome.compared = true;
    return outcome;
  }

  SearchSettings settings_;
  CollectedLines out_;
  JsonReport report_;
  SourceFile collectionFile_;
  SourceFile namedFile_;
  LevelKey earlier_;
  LevelKey sameFile_;
  LevelKey entry_;
  Examination exam_;
  // Level 5 drawn from kRoom. ALevelWithoutManHasNoIdentity replaces it before calling Done.
  std::unique_ptr<c_SokobanLevel> level_ = drawn::Level(kRoom, 5);
};

// One FileRead input and the one exact line it must produce.
struct FileCase {
  const char* name;
  bool namedPass;
  FileOutcome outcome;
  uint32_t levels;
  int32_t binaryLine;
  FileFormat format;
  const char* expected;
};

TEST_F(JsonReportTest, FileRecordForEveryOutcome) {
  // The cases show the rules: kCannotOpen writes format and levels as null; kSkipped is written
  // "not_text" with levels null but binary_line kept; a binaryLine of 0 is written as null;
  // namedPass selects "named".
  const FileCase cases[] = {
      {"read", false, FileOutcome::kRead, 12, 0, FileFormat::kText,
       R"({"type":"file","pass":"collection","path":"P","full_path":"/F","status":"read",)"
       R"("format":"text","levels":12,"binary_line":null})"},
      {"read as SLC", false, FileOutcome::kRead, 3, 0, FileFormat::kSlc,
       R"({"type":"file","pass":"collection","path":"P","full_path":"/F","status":"read",)"
       R"("format":"slc","levels":3,"binary_line":null})"},
      {"read with binary content", true, FileOutcome::kRead, 0, 7, FileFormat::kText,
       R"({"type":"file","pass":"named","path":"P","full_path":"/F","status":"read",)"
       R"("format":"text","levels":0,"binary_line":7})"},
      {"cannot open", true, FileOutcome::kCannotOpen, 0, 0, FileFormat::kText,
       R"({"type":"file","pass":"named","path":"P","full_path":"/F","status":"cannot_open",)"
       R"("format":null,"levels":null,"binary_line":null})"},
      {"not text", false, FileOutcome::kSkipped, 0, 3, FileFormat::kText,
       R"({"type":"file","pass":"collection","path":"P","full_path":"/F","status":"not_text",)"
       R"("format":"text","levels":null,"binary_line":3})"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    SourceFile file;
    file.foundPath.Assign("P");
    file.fullPath.Assign("/F");
    file.namedPass = c.namedPass;
    FileReading reading;
    reading.outcome = c.outcome;
    reading.levelCount = c.levels;
    reading.binaryLine = c.binaryLine;
    reading.format = c.format;
    // Cleared for each case, so each comparison holds exactly that case's line.
    out_.lines.clear();
    report_.FileRead(file, reading);
    EXPECT_EQ(out_.lines, std::vector<std::string>{c.expected});
  }
}

TEST_F(JsonReportTest, PathThatNamesNothingIsAFileRecordOfItsPass) {
  // Written before any PassBegins, so it takes the pass from the settings given to the
  // constructor: the collection pass.
  report_.PathNotFound("Collections");
  settings_.namedPass = true;
  // The report keeps its own copy of the settings, so only PassBegins makes the change to the
  // fixture's settings_ visible to it.
  report_.PassBegins(settings_);
  report_.PathNotFound("new/*.txt");
  EXPECT_EQ(out_.lines,
            (std::vector<std::string>{
                R"({"type":"file","pass":"collection","path":"Collections","full_path":null,)"
                R"("status":"not_found","format":null,"levels":null,"binary_line":null})",
                R"({"type":"file","pass":"named","path":"new/*.txt","full_path":null,)"
                R"("status":"not_found","format":null,"levels":null,"binary_line":null})"}));
}

TEST_F(JsonReportTest, HostilePathsStayValidJson) {
  SourceFile file;
  file.foundPath.Assign(kHostile);
  file.fullPath.Assign(kHostile);
  // A default reading: only the path fields matter to this test.
  report_.FileRead(file, FileReading());
  report_.PathNotFound(kHostile);
  ASSERT_EQ(out_.lines.size(), 2u);
  for (const std::string& line : out_.lines) {
    EXPECT_NE(line.find(std::string("\"path\":\"") + kHostileJson + "\""), std::string::npos)
        << line;
    // No raw newline, so each record stays a single JSON Lines line.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // Parsing undoes the escapes, but the replaced byte stays U+FFFD: the original byte cannot be
    // recovered from the line.
    EXPECT_EQ(Json::parse(line)["path"], "a\"b\\c\x01\t\xEF\xBF\xBD|\xC3\xA9");
  }
}

TEST_F(JsonReportTest, LevelRecordWhole) {
  ReadCollectionFile();
  level_->title.Assign("Room");
  level_->author.Assign("Ann");
  level_->firstLine = 40;
  level_->lastLine = 44;
  // Written as they are in the default compare mode, and nothing checks them against the level's
  // cells.
  exam_.boxCount = 4;
  exam_.targetCount = 4;
  exam_.freeBoxCount = 3;
  SetWorkedForm(&entry_);
  LevelOutcome outcome = Compared();
  Match match;
  match.candidate = &earlier_;
  // A default Match is written with marker "==" and targets null. Its candidate lies in the
  // collection file, so the match says "collection" although the level itself is in the named
  // pass.
  outcome.matches.push_back(match);
  settings_.namedPass = true;
  // Switches the report to the named pass only after the collection file was recorded, as a run
  // would do.
  report_.PassBegins(settings_);
  Done(namedFile_, outcome);
  EXPECT_EQ(out_.lines.back(),
            std::string(R"({"type":"level","pass":"named","path":"new/b.txt","level":5,)") +
                R"("first_line":40,"last_line":44,"title":"Room","author":"Ann",)" +
                R"("valid":true,"reason":null,"rows":5,"columns":5,)" +
                R"("boxes":4,"targets":4,"free_boxes":3,"id":")" + kRoomIdentity + R"(",)" +
                R"("key":")" + kWorkedDigest + R"(","compared":true,"unique":false,)" +
                R"("group":null,"matches":[{"marker":"==","targets":null,)" +
                R"("pass":"collection","path":"Collections/Sub/a.txt","level":3,)" +
                R"("first_line":20,"last_line":31}]})");
}

TEST_F(JsonReportTest, TitlesAndAuthorsOfAnyBytesStayValidJson) {
  level_->title.Assign(kHostile);
  SetWorkedForm(&entry_);
  Done(namedFile_, Compared());
  EXPECT_NE(out_.lines.back().find(std::string("\"title\":\"") + kHostileJson + "\""),
            std::string::npos);
  // The author was never assigned, so the field is null rather than an empty string.
  EXPECT_EQ(Json::parse(out_.lines.back())["author"], nullptr);  // none given
}

struct MarkerCase {
  MatchMarker marker;
  int32_t targets;
  const char* text;
};

TEST_F(JsonReportTest, MatchesWithEveryMarkerNameTheirFileAsFound) {
  ReadCollectionFile();
  SetWorkedForm(&entry_);
  // Only kTargets carries a count; it appears both in the marker text and in "targets". With the
  // other markers a count of 0 is written as null.
  const MarkerCase markers[] = {
      {MatchMarker::kSame, 0, "=="},    {MatchMarker::kManMoved, 0, "~="},
      {MatchMarker::kManApart, 0, "##"}, {MatchMarker::kAlike, 0, "~~"},
      {MatchMarker::kTargets, 3, "~3~"},
  };
  LevelOutcome outcome = Compared();
  for (const MarkerCase& m : markers) {
    Match match;
    match.candidate = &earlier_;
    match.marker = m.marker;
    match.targetCount = m.targets;
    outcome.matches.push_back(match);
  }
  Match own;
  // No file pointer, so this match is named by the file being read, in the named pass.
  own.candidate = &sameFile_;
  outcome.matches.push_back(own);
  const Json matches = Done(namedFile_, outcome)["matches"];
  // ASSERT, so that the indexing below never runs past a shorter array.
  ASSERT_EQ(matches.size(), 6u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(markers[i].text);
    EXPECT_EQ(matches[i]["marker"], markers[i].text);
    EXPECT_EQ(matches[i]["targets"], markers[i].targets != 0 ? Json(3) : Json());
    EXPECT_EQ(matches[i]["pass"], "collection");
    EXPECT_EQ(matches[i]["path"], "Collections/Sub/a.txt");
  }
  // An earlier level of the same named file: that file, in the named pass.
  EXPECT_EQ(matches[5], Json::parse(R"({"marker":"==","targets":null,"pass":"named",)"
                                    R"("path":"new/b.txt","level":1,"first_line":2,)"
                                    R"("last_line":9})"));
}

// The pass of a match is that in which the earlier level was read: the
// library's, or the named pass's, in the same named file or in a named file
// before it (--cross), which has names as a library file has.
TEST_F(JsonReportTest, AMatchTellsThePassItsLevelWasReadIn) {
  ReadCollectionFile();
  SetWorkedForm(&entry_);
  // This file is never passed to FileRead, yet its match is expected to carry the found path
  // "new/a.txt" and the named pass.
  SourceFile earlierNamedFile;
  earlierNamedFile.foundPath.Assign("new/a.txt");
  earlierNamedFile.displayPath.Assign("new/a.txt");
  earlierNamedFile.fullPath.Assign("/home/c/new/a.txt");
  earlierNamedFile.namedPass = true;
  LevelKey inEarlierNamedFile;
  inEarlierNamedFile.file = &earlierNamedFile;
  SetPlace(&inEarlierNamedFile, 2, 8, 14);
  const struct {
    const char* name;
    const LevelKey* earlier;
    const char* pass;
    const char* path;
  } cases[] = {
      {"library", &earlier_, "collection", "Collections/Sub/a.txt"},
      {"same file", &sameFile_, "named", "new/b.txt"},
      {"earlier named file", &inEarlierNamedFile, "named", "new/a.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelOutcome outcome = Compared();
    Match match;
    match.candidate = c.earlier;
    outcome.matches.push_back(match);
    const Json matches = Done(namedFile_, outcome)["matches"];
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0]["pass"], c.pass);
    EXPECT_EQ(matches[0]["path"], c.path);
  }
}

struct ValidityCase {
  const char* name;
  Invalidity invalidity;
  // Without examination, the outcome has neither exam nor entry, as for a level without a man or
  // one too large to examine.
  bool examined;  // else no examination and no entry
  const char* reason;
};

TEST_F(JsonReportTest, ValidityAndWhatALevelWithoutExaminationLacks) {
  SetWorkedForm(&entry_);
  exam_.boxCount = 3;
  // Box and target counts differ on purpose: they are written as counted, whatever the validity.
  exam_.targetCount = 4;
  const ValidityCase cases[] = {
      {"valid", Invalidity::kNone, true, nullptr},
      {"boxes and targets", Invalidity::kBoxesTargets, true, "boxes_not_targets"},
      {"not closed", Invalidity::kNotClosed, true, "not_closed"},
      {"no man", Invalidity::kNoMan, false, "no_man"},
      {"too large", Invalidity::kTooLarge, false, "too_large"},
  };
  for (const ValidityCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The unexamined cases use a bare outcome, so boxes, targets, key and unique come out null and
    // compared false.
    LevelOutcome outcome = c.examined ? Compared() : LevelOutcome();
    outcome.invalidity = c.invalidity;
    const Json record = Done(namedFile_, outcome);
    // Only kNone gives valid true with reason null; each other Invalidity writes its own reason
    // name.
    EXPECT_EQ(record["valid"], c.reason == nullptr);
    EXPECT_EQ(record["reason"], c.reason != nullptr ? Json(c.reason) : Json());
    EXPECT_EQ(record["boxes"], c.examined ? Json(3) : Json());
    EXPECT_EQ(record["targets"], c.examined ? Json(4) : Json());
    EXPECT_EQ(record["key"], c.examined ? Json(kWorkedDigest) : Json());
    EXPECT_EQ(record["compared"], c.examined);
    EXPECT_EQ(record["unique"], c.examined ? Json(false) : Json());
    // The level's identity needs only the level as read.
    EXPECT_EQ(record["id"], kRoomIdentity);
  }
}

TEST_F(JsonReportTest, ALevelWithoutManHasNoIdentity) {
  // No man, so no identity can be taken; rows and columns still come from the drawing: 3 and 5.
  level_ = drawn::Level({"#####", "#$. #", "#####"});
  LevelOutcome outcome;
  outcome.invalidity = Invalidity::kNoMan;
  const Json record = Done(namedFile_, outcome);
  EXPECT_EQ(record["id"], nullptr);
  EXPECT_EQ(record["rows"], 3);
  EXPECT_EQ(record["columns"], 5);
}

struct CountCase {
  const char* name;
  StripMode strip;
  CompareMode compare;
  bool boxes;
  bool targets;
  bool freeBoxes;
};

TEST_F(JsonReportTest, CountsThatACompareOptionTakesAwayAreNull) {
  SetWorkedForm(&entry_);
  exam_.boxCount = 2;
  exam_.targetCount = 2;
  exam_.freeBoxCount = 1;
  // Each option nulls the counts it takes away: -b boxes and free boxes; -t all three; -E boxes
  // and targets; -T boxes only; -i none.
  const CountCase cases[] = {
      {"default", StripMode::kNone, CompareMode::kDefault, true, true, true},
      {"-i", StripMode::kNone, CompareMode::kInternalWallsOff, true, true, true},
      {"-b", StripMode::kBoxes, CompareMode::kDefault, false, true, false},
      {"-t", StripMode::kBoxesAndTargets, CompareMode::kDefault, false, false, false},
      {"-E", StripMode::kNone, CompareMode::kEmptySpaces, false, false, true},
      {"-T", StripMode::kNone, CompareMode::kTargetsOnly, false, true, true},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    settings_.stripMode = c.strip;
    settings_.compareMode = c.compare;
    // PassBegins again for each case, because the report holds its own copy of the settings and
    // would otherwise keep the previous case's modes.
    report_.PassBegins(settings_);
    const Json record = Done(namedFile_, Compared());
    EXPECT_EQ(record["boxes"], c.boxes ? Json(2) : Json());
    EXPECT_EQ(record["targets"], c.targets ? Json(2) : Json());
    EXPECT_EQ(record["free_boxes"], c.freeBoxes ? Json(1) : Json());
  }
}

TEST_F(JsonReportTest, UniqueIsNullWhereTheLevelIsNotJudgedByItself) {
  SetWorkedForm(&entry_);
  LevelOutcome entered = Compared();
  // With compared false, unique is null even though the outcome carries an entry.
  entered.compared = false;  // the collection without -c
  EXPECT_EQ(Done(collectionFile_, entered)["unique"], nullptr);

  settings_.groupReport = true;  // -C: the group report decides
  report_.PassBegins(settings_);
  LevelKey head;
  head.group = 4;
  LevelOutcome linked = Compared();
  // Linked to a group's head under -C: "group" is taken from the head's group (4) and unique stays
  // null.
  linked.linkedTo = &head;
  const Json grouped = Done(collectionFile_, linked);
  EXPECT_EQ(grouped["unique"], nullptr);
  EXPECT_EQ(grouped["group"], 4);
  LevelOutcome named = Compared();
  named.unique = true;
  // The named pass writes its unique flag even with the group report on.
  EXPECT_EQ(Done(namedFile_, named)["unique"], true);  // the named pass as always
}

TEST_F(JsonReportTest, GroupRecordsForTheHeadsOnly) {
  ReadCollectionFile();
  LevelKey head, moved, apart, single;
  SetCollectionEntry(&head, 3, 20, 31);
  SetCollectionEntry(&moved, 7, 70, 79);
  SetCollectionEntry(&apart, 9, 90, 99);
  SetCollectionEntry(&single, 1, 1, 8);
  // Only the head carries the group number; the members are reached through next from the head.
  head.group = 2;
  moved.marker = '~';
  apart.marker = '#';
  head.next = &moved;
  moved.next = &apart;
  // A level in no group with similar levels (--similar) is no group either.
  report_.GroupReport({{&single, GroupItemKind::kUnique, {}},
                       {&head, GroupItemKind::kGroup, {}},
                       {&single, GroupItemKind::kSimilar, {}}});
  // The head has no marker in the record; '~' becomes "~=" and '#' becomes "##" for the members.
  EXPECT_EQ(out_.lines,
            std::vector<std::string>{
                R"({"type":"group","group":2,"head":{"path":"Collections/Sub/a.txt","level":3,)"
                R"("first_line":20,"last_line":31},"members":[{"marker":"~=",)"
                R"("path":"Collections/Sub/a.txt","level":7,"first_line":70,"last_line":79},)"
                R"({"marker":"##","path":"Collections/Sub/a.txt","level":9,"first_line":90,)"
                R"("last_line":99}]})"});
}

TEST_F(JsonReportTest, SummariesOfBothPasses) {
  RunCounters counters;
  counters.totalLevels = 9;
  counters.uniqueLevels = 6;
  counters.duplicateLevels = 3;
  counters.duplicateGroups = 2;
  counters.noManLevels = 1;
  counters.boxTargetLevels = 2;
  counters.notClosedLevels = 4;
  // noLevels false: the collection summary is written with the counters as given.
  report_.CollectionTotals(counters, false);
  report_.ArgumentTotals("new/*.txt", counters);
  report_.RunEnded();
  // The same counters in both summaries: the collection's has argument null, and the named one's
  // has groups null although duplicateGroups is 2.
  EXPECT_EQ(out_.lines,
            (std::vector<std::string>{
                R"({"type":"summary","pass":"collection","argument":null,"levels":9,)"
                R"("unique":6,"duplicates":3,"groups":2,"without_man":1,)"
                R"("boxes_not_targets":2,"not_closed":4})",
                R"({"type":"summary","pass":"named","argument":"new/*.txt","levels":9,)"
                R"("unique":6,"duplicates":3,"groups":null,"without_man":1,)"
                R"("boxes_not_targets":2,"not_closed":4})"}));
  EXPECT_EQ(out_.flushes, 1);
}

}  // namespace
