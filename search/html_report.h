// HtmlReport: the run's report as one HTML page that a person opens in a
// browser and judges at a glance. Everything is inline: the style sheet, the
// boards as SVG (board_svg.h) and a small script that filters the entries
// by file name; nothing is fetched. The page is written as the run goes, an
// entry as soon as its level is done, and never held whole:
//   the heading   what was run (the command line, the date, the version),
//                 the legend of the boards and the filter field;
//   entries       each level reported as a duplicate (class "pair"): its
//                 board and, beside it, the board of each match turned and
//                 mirrored into its orientation (board.h), with file names,
//                 level numbers, lines, titles, authors and the marker in
//                 words; each level reported as similar (--similar,
//                 class "pair", marker "sim"): its board and each similar
//                 match's turned the same way, the similarity in words and
//                 the differing cells outlined on both boards; each
//                 duplicate group of the group report (-C,
//                 class "group"), its members beside its head; each invalid
//                 level (class "invalid") with its reason and its board;
//   the totals    written last, shown under the heading by the style sheet.
// Each entry carries its marker in data-marker and the names of its files
// in data-files; each board is one svg element of class "board".
//
// The boards of the levels that a later level may match are kept (one byte
// a cell), those of a named file only while it is read unless --cross keeps
// its levels for the named files after it.
#ifndef SOKOTWIN_SEARCH_HTML_REPORT_H_
#define SOKOTWIN_SEARCH_HTML_REPORT_H_

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "search/board.h"
#include "search/line_writer.h"
#include "search/run_report.h"
#include "search/search_settings.h"

// What the heading says was run.
struct HtmlHeading {
  std::string commandLine;
  std::string date;
  std::string version;
};

class HtmlReport : public RunReport {
 public:
  // Writes by settings, the run's, and of each pass's after. out must
  // outlive the report. The heading is written at once.
  HtmlReport(const SearchSettings& settings, const HtmlHeading& heading, LineWriter* out);

  void PassBegins(const SearchSettings& settings) override { settings_ = settings; }
  void PathNotFound(const char* path) override;
  void ProcessingPath(const char*) override {}
  void FileStarted(const SourceFile&) override {}
  void FileRead(const SourceFile& file, const FileReading& reading) override;
  void LevelTooLarge(const LevelPlace&) override {}
  void LevelWithoutMan(const LevelPlace&) override {}
  void LevelExamined(const LevelPlace&, const Examination&) override {}
  void InvalidLevel(const LevelPlace&, Invalidity, const Examination&) override {}
  // Notes which examination of the level (with the man or without) met
  // the match, so that its board is turned by the right placement.
  void DuplicateLine(const LevelPlace& place, const LevelKey& entry,
                     const MatchLine& line) override;
  void UniqueLine(const LevelPlace&, const LevelKey&) override {}
  // Keeps the similar match for the level's entry.
  void SimilarLevel(const LevelPlace& place, const LevelKey& entry,
                    const SimilarLine& line) override;
  void LevelDone(const LevelPlace& place, const LevelOutcome& outcome) override;
  void CollectionPassEnded() override {}
  void GroupReport(const std::vector<GroupReportItem>& items) override;
  void CollectionTotals(const RunCounters& counters, bool noLevels) override;
  void ArgumentTotals(const char* argument, const RunCounters& counters) override;
  void DumpFileTrouble(DumpTrouble, const char*) override {}
  void RunEnded() override;

  // A level as an entry shows it, kept for the levels that match it later.
  struct KeptLevel {
    Board board;
    Placement placement;         // of the examination with the man
    Placement manlessPlacement;  // -m: of the examination without him
    std::string title;
    std::string author;
    bool kept = false;
  };

 private:
  struct KeptFile {
    std::string shownPath;  // the path as found
    std::vector<KeptLevel> levels;  // by position in the file
  };
  // One board of an entry with what its caption says.
  struct Shown;
  // A similar match of the level being reported, with the size of the
  // level's canonical grid it was found on and whether that grid is the
  // one without the man.
  struct SimilarShown {
    SimilarMatch match;
    int32_t normWidth = 0;
    int32_t normHeight = 0;
    bool withoutMan = false;
  };

  const KeptLevel* Find(const LevelKey& entry, std::string* shownPath) const;
  // Find for a matched level drawn beside another: when it was not kept,
  // board is not drawn and shownPath is the level's display path.
  const KeptLevel* FindMatched(const LevelKey& entry, Shown* board, std::string* shownPath) const;
  // The placement of entry's form on the kept level (with or without the man).
  static const Placement& PlacementOf(const LevelKey& entry, const KeptLevel& kept);
  // The caption of a matched level, with the title and author when kept.
  static std::string MatchedCaption(const std::string& shownPath, const LevelKey& entry,
                                    const KeptLevel* kept);
  void Keep(const LevelPlace& place, const LevelOutcome& outcome);
  Shown LevelShown(const LevelPlace& place, const LevelOutcome& outcome) const;
  void WritePair(const LevelPlace& place, const LevelOutcome& outcome);
  void WriteSimilar(const LevelPlace& place, const LevelOutcome& outcome);
  void WriteInvalid(const LevelPlace& place, const LevelOutcome& outcome);
  void WriteEntry(const char* cssClass, const std::string& attributes,
                  const std::string& heading, std::vector<Shown>* shown);

  SearchSettings settings_;
  LineWriter* out_;
  // Files by full path; the named file being read as well.
  std::unordered_map<std::string, KeptFile> files_;
  std::string currentFile_;  // full path of the file being read
  std::string namedFile_;    // full path of the named file kept last
  std::vector<bool> linesWithoutMan_;  // of the level being reported
  std::vector<SimilarShown> similar_;  // of the level being reported
  // The totals: files read, paths not found, levels reported by marker,
  // and the rows of the passes' and arguments' counts.
  int32_t filesRead_ = 0;
  int32_t pathsNotFound_ = 0;
  std::map<std::string, int32_t> byMarker_;
  std::map<std::string, int32_t> invalidByReason_;
  int32_t similarLevels_ = 0;
  std::vector<std::string> totalRows_;
};

#endif  // SOKOTWIN_SEARCH_HTML_REPORT_H_
