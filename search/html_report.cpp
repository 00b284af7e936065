// The report as an HTML page (see html_report.h).
#include "search/html_report.h"

#include <algorithm>
#include <utility>

#include "search/board_svg.h"
#include "search/html_text.h"

namespace {

// The page's opening, left inside an open style element that the constructor finishes with the
// board style. Body is a flex column whose order values put the header first, the totals second
// and the entries third, so the totals, written last, show under the heading. The
// content-visibility rule with a 280px intrinsic size lets a browser skip drawing entries off
// screen. When printing, the filter line is hidden and entries are not split across pages.
const char kPageStart[] =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\"><head><meta charset=\"utf-8\">"
    "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
    "<title>sokotwin: duplicate levels</title><style>"
    "body{font:14px/1.4 sans-serif;margin:0 1em 2em;display:flex;flex-direction:column;"
    "color:#000;background:#fff}"
    "header{order:0}#totals{order:1}main{order:2}"
    "h1{font-size:20px;margin:.5em 0 .2em}h2{font-size:15px;margin:.2em 0}"
    "code{white-space:pre-wrap;word-break:break-all}"
    ".pair,.group,.invalid{border-top:1px solid #999;padding:.4em 0;"
    "content-visibility:auto;contain-intrinsic-size:auto 280px}"
    ".boards{display:flex;flex-wrap:wrap;gap:.8em 1.5em;align-items:flex-start}"
    "figure{margin:0}figcaption{font-size:12px;max-width:26em;margin-top:.2em}"
    ".marker{font:bold 14px monospace}"
    ".legend{display:flex;flex-wrap:wrap;gap:.3em 1.2em;align-items:center;margin:.4em 0}"
    ".legend span{display:inline-flex;gap:.3em;align-items:center}"
    "table{border-collapse:collapse;margin:.3em 0}"
    "td,th{border:1px solid #999;padding:0 .4em}td{text-align:right}th{text-align:left}"
    "[hidden]{display:none!important}"
    "@media print{#filter-line{display:none}.pair,.group,.invalid{break-inside:avoid;"
    "content-visibility:visible}}";

// Appended by RunEnded after every entry has been written, so its query finds them all. The filter
// is a case-insensitive substring test on each entry's data-files; an empty field shows every
// entry. It updates the "n of m entries shown" count and runs once at load, so the count is right
// before anything is typed.
const char kScript[] =
    "<script>(function(){"
    "var field=document.getElementById('filter'),shown=document.getElementById('shown');"
    "var entries=document.querySelectorAll('.pair,.group,.invalid');"
    "function apply(){var q=field.value.toLowerCase(),n=0;"
    "for(var i=0;i<entries.length;i++){var e=entries[i];"
    "var hit=!q||(e.getAttribute('data-files')||'').toLowerCase().indexOf(q)>=0;"
    "e.hidden=!hit;if(hit)n++;}"
    "shown.textContent=n+' of '+entries.length+' entries shown';}"
    "field.addEventListener('input',apply);apply();})();</script>\n";

// Returns the text as AppendHtmlText writes it; every path, title, author, marker and command line
// placed in the page passes through here.
std::string Escaped(const std::string& text) {
  std::string out;
  AppendHtmlText(text, &out);
  return out;
}

// A group member's marker, as a match.
Match MemberMatch(const LevelKey& member) {
  // Lets group members reuse MarkerText and MarkerMeaning, which take a Match; candidate points at
  // member, so the match must not outlive it.
  Match match;
  match.candidate = &member;
  match.marker = MarkerOfCharacter(member.marker);
  return match;
}

// The words also serve as the key of invalidByReason_, so the totals count each reason under its
// words; kNone gives an empty string.
const char* ReasonText(Invalidity invalidity) {
  switch (invalidity) {
    case Invalidity::kTooLarge:
      return "too large to work on";
    case Invalidity::kNoMan:
      return "no man";
    case Invalidity::kBoxesTargets:
      return "boxes and targets differ in number";
    case Invalidity::kNotClosed:
      return "not closed: the man reaches the edge";
    case Invalidity::kNone:
      break;
  }
  return "";
}

// Where the man stands on a placed board, if he does.
bool FindMan(const PlacedBoard& placed, FrameCell* cell) {
  // Scans row by row and returns the first cell with the man bit, moved into the entry's frame by
  // the board's top and left. An empty board returns false and leaves cell untouched.
  const Board& board = placed.board;
  for (int32_t row = 0; row < board.height; ++row) {
    for (int32_t column = 0; column < board.width; ++column) {
      if (board.At(row, column) & kBoardMan) {
        *cell = FrameCell{placed.top + row, placed.left + column};
        return true;
      }
    }
  }
  return false;
}

// "PATH level N, lines F-L" and the title and author, escaped.
std::string Caption(const std::string& path, int32_t number, int32_t firstLine,
                    int32_t lastLine, const std::string& title, const std::string& author) {
  std::string text = "<span class=\"path\">" + Escaped(path) + "</span> level " +
                     std::to_string(number) + ", lines " + std::to_string(firstLine) + "&ndash;" +
                     std::to_string(lastLine);
  if (!title.empty()) text += "<br><span class=\"title\">" + Escaped(title) + "</span>";
  if (!author.empty()) text += "<br>by <span class=\"author\">" + Escaped(author) + "</span>";
  return text;
}

// What a legend's cell has drawn over it.
enum class SampleMark { kNone, kOtherMan, kDiffering };

// One board of the legend: a single cell.
std::string Sample(uint8_t cell, SampleMark mark, const char* words) {
  // A 1×1 board drawn at 22 pixels; the mark adds the other-man sign or the outline at cell (0,
  // 0), the cell every later step uses. The words are both the SVG label and the visible text
  // after the picture.
  PlacedBoard placed;
  placed.board.width = 1;
  placed.board.height = 1;
  placed.board.cells.assign(1, cell);
  BoardPictureOptions options;
  options.svgClass = "sample";
  options.pixels = 22;
  options.label = words;
  if (mark == SampleMark::kOtherMan) options.otherMen.push_back(FrameCell{0, 0});
  if (mark == SampleMark::kDiffering) options.outlined.push_back(FrameCell{0, 0});
  std::string text = "<span>";
  AppendBoardSvg(placed, options, &text);
  return text + words + "</span>";
}

// Eleven samples in a fixed order; "pale wall," ends in a comma so it reads as one phrase with the
// pale box that follows.
std::string Legend() {
  return "<div class=\"legend\">" + Sample(kBoardWall, SampleMark::kNone, "wall") +
         Sample(kBoardFloor, SampleMark::kNone, "floor") +
         Sample(kBoardFloor | kBoardBox, SampleMark::kNone, "box") +
         Sample(kBoardFloor | kBoardTarget, SampleMark::kNone, "target") +
         Sample(kBoardFloor | kBoardBox | kBoardTarget, SampleMark::kNone, "box on target") +
         Sample(kBoardFloor | kBoardMan, SampleMark::kNone, "man") +
         Sample(kBoardFloor | kBoardMan | kBoardTarget, SampleMark::kNone, "man on target") +
         Sample(kBoardFloor, SampleMark::kOtherMan, "where the other board's man stands") +
         Sample(kBoardFloor, SampleMark::kDiffering, "a cell that differs from a similar level") +
         Sample(kBoardWall | kBoardFaded, SampleMark::kNone, "pale wall,") +
         Sample(kBoardFloor | kBoardBox | kBoardFaded, SampleMark::kNone,
                "pale box: taken away before comparing (decoration, dead ends, frozen boxes)") +
         "</div>";
}

// One number cell of the totals table, right-aligned by the td rule.
std::string TotalCell(int32_t value) { return "<td>" + std::to_string(value) + "</td>"; }

}  // namespace

// One board of an entry: the board placed in the entry's frame, the men
// of the other boards to mark on it, and its caption.
struct HtmlReport::Shown {
  // The board and its top and left in the entry's frame; WriteEntry lines up every drawn board's
  // rows by top.
  PlacedBoard placed;
  // Where the men of the other boards stand, in this board's frame; moved into the drawing options
  // by WriteEntry.
  std::vector<FrameCell> otherMen;
  std::vector<FrameCell> outlined;  // cells that differ from a similar board
  std::string caption;
  std::string marker;  // empty for the entry's own level
  bool drawn = true;   // false: its board was not kept
};

// Writes the whole heading as one line at once, so the page has a start before any entry. It
// closes the style element opened by kPageStart and opens main, which RunEnded closes. The
// settings are copied, and PassBegins replaces them.
HtmlReport::HtmlReport(const SearchSettings& settings, const HtmlHeading& heading,
                       LineWriter* out)
    : settings_(settings), out_(out) {
  std::string text = kPageStart;
  text += kBoardStyle;
  text += "</style></head>\n<body>\n<header><h1>Duplicate levels</h1>";
  text += "<p class=\"run\">Run: <code>" + Escaped(heading.commandLine) + "</code><br>";
  text += "on " + Escaped(heading.date) + ", " + Escaped(heading.version) + "</p>";
  text += Legend();
  text += "<p id=\"filter-line\"><label>Show the entries whose file names contain "
          "<input id=\"filter\" type=\"search\"></label> <span id=\"shown\"></span></p>";
  text += "</header>\n<main id=\"entries\">";
  out_->WriteLine(text);
}

// Only counted for the totals; the path is not shown.
void HtmlReport::PathNotFound(const char*) { ++pathsNotFound_; }

void HtmlReport::FileRead(const SourceFile& file, const FileReading& reading) {
  // With --cross off, each new named file drops the boards of the named file before it, so later
  // levels can no longer be drawn beside them. The first time, namedFile_ is empty and the erase
  // finds nothing.
  if (file.namedPass && !settings_.crossNamedFiles) {
    // The named file before this one is matched no more.
    files_.erase(namedFile_);
    namedFile_ = file.fullPath.Text();
  }
  // Set even for a file that was not read, so Keep and Find look in that file's slot.
  currentFile_ = file.fullPath.Text();
  if (reading.outcome != FileOutcome::kRead) return;
  ++filesRead_;
  KeptFile& kept = files_[currentFile_];
  kept.shownPath = file.foundPath.Text();
  // Clearing first resets the slots when the same path is read again. Every slot starts with kept
  // false, so Find gives nothing for a level not yet done.
  kept.levels.clear();
  kept.levels.resize(reading.levelCount);
}

void HtmlReport::DuplicateLine(const LevelPlace&, const LevelKey& entry, const MatchLine&) {
  // One flag per match line, in arrival order; WritePair reads flag i as belonging to
  // outcome.matches[i], and a match past the end of the flags counts as with the man.
  linesWithoutMan_.push_back(entry.form.normManPos < 0);
}

void HtmlReport::SimilarLevel(const LevelPlace&, const LevelKey& entry, const SimilarLine& line) {
  // Keeps the canonical size and whether the form is manless (normManPos < 0), because
  // WriteSimilar maps differing cell indices through them.
  similar_.push_back(SimilarShown{line.match, entry.form.normWidth, entry.form.normHeight,
                                  entry.form.normManPos < 0});
}

const HtmlReport::KeptLevel* HtmlReport::Find(const LevelKey& entry,
                                              std::string* shownPath) const {
  // An entry with an empty display path is looked up in the file being read.
  const std::string fullPath =
      entry.DisplayPath().IsEmpty() ? currentFile_ : std::string(entry.FullPath().Text());
  auto file = files_.find(fullPath);
  if (file == files_.end()) return nullptr;
  *shownPath = file->second.shownPath;
  // levelNumber is 1-based; a 0 would wrap to the largest size_t and fail the bounds check below,
  // giving nullptr.
  const size_t position = static_cast<size_t>(entry.levelNumber - 1);
  if (position >= file->second.levels.size()) return nullptr;
  const KeptLevel& level = file->second.levels[position];
  return level.kept ? &level : nullptr;
}

void HtmlReport::Keep(const LevelPlace& place, const LevelOutcome& outcome) {
  auto file = files_.find(currentFile_);
  // A level with no examination, or a file that was not kept, stores nothing, so matches to it are
  // drawn as captions only.
  if (file == files_.end() || outcome.exam == nullptr) return;
  const size_t position = static_cast<size_t>(place.position);
  if (position >= file->second.levels.size()) return;
  KeptLevel& kept = file->second.levels[position];
  kept.board = MakeBoard(*place.grid, outcome.exam->comparedGrid);
  kept.placement = outcome.exam->placement;
  // Without a manless examination, manlessPlacement keeps the default it got when FileRead resized
  // the slots.
  if (outcome.manlessExam != nullptr) kept.manlessPlacement = outcome.manlessExam->placement;
  kept.title.assign(place.level->title.Text(), place.level->title.Length());
  kept.author.assign(place.level->author.Text(), place.level->author.Length());
  kept.kept = true;
}

void HtmlReport::LevelDone(const LevelPlace& place, const LevelOutcome& outcome) {
  // Kept first so the level is there for later levels to match. A level can give up to three
  // entries, in this order: invalid, pair, similar. WriteSimilar uses outcome.exam, hence its
  // extra check.
  Keep(place, outcome);
  if (outcome.invalidity != Invalidity::kNone) WriteInvalid(place, outcome);
  if (!outcome.matches.empty()) WritePair(place, outcome);
  if (!similar_.empty() && outcome.exam != nullptr) WriteSimilar(place, outcome);
  // Cleared so the next level's lines start from nothing.
  linesWithoutMan_.clear();
  similar_.clear();
}

HtmlReport::Shown HtmlReport::LevelShown(const LevelPlace& place,
                                         const LevelOutcome& outcome) const {
  const c_SokobanLevel& level = *place.grid;
  Shown shown;
  shown.placed.board = MakeBoard(level, outcome.exam->comparedGrid);
  shown.caption = Caption(place.file->foundPath.Text(), place.position + 1, level.firstLine,
                          level.lastLine, std::string(level.title.Text(), level.title.Length()),
                          std::string(level.author.Text(), level.author.Length()));
  return shown;
}

void HtmlReport::WritePair(const LevelPlace& place, const LevelOutcome& outcome) {
  const Examination* exam = outcome.exam;
  // The first board is the level itself; each match adds a board turned into the level's
  // orientation, so the boards can be compared cell by cell.
  std::vector<Shown> shown(1, LevelShown(place, outcome));
  FrameCell namedMan;
  const bool namedHasMan = FindMan(shown[0].placed, &namedMan);
  std::string files = Escaped(place.file->foundPath.Text());
  for (size_t i = 0; i < outcome.matches.size(); ++i) {
    const Match& match = outcome.matches[i];
    const LevelKey& earlier = *match.candidate;
    Shown board;
    board.marker = MarkerText(match);
    std::string path;
    const KeptLevel* kept = FindMatched(earlier, &board, &path);
    if (kept != nullptr) {
      // The match was met on the manless form, and a manless examination exists, so the earlier
      // board is turned by the manless placement.
      const bool withoutMan = i < linesWithoutMan_.size() && linesWithoutMan_[i] &&
                              outcome.manlessExam != nullptr;
      const Placement& to = withoutMan ? outcome.manlessExam->placement : exam->placement;
      // The earlier board goes from its own placement (with or without the man, per PlacementOf)
      // to this level's, using the earlier form's canonical size.
      board.placed = TurnInto(kept->board, PlacementOf(earlier, *kept), to,
                              earlier.form.normWidth, earlier.form.normHeight);
    }
    board.caption = "<span class=\"marker\">" + Escaped(board.marker) + "</span> " +
                    MarkerMeaning(match) + "<br>" + MatchedCaption(path, earlier, kept);
    // Both men marked where they stand apart.
    FrameCell matchMan;
    // Men are marked only for the markers where they stand apart, and only when both boards are
    // drawn and have a man. Each board shows where the other's man stands; both positions are in
    // the same frame because the match was turned into it.
    const bool apart =
        match.marker == MatchMarker::kManMoved || match.marker == MatchMarker::kManApart;
    if (apart && board.drawn && namedHasMan && FindMan(board.placed, &matchMan)) {
      board.otherMen.push_back(namedMan);
      shown[0].otherMen.push_back(matchMan);
    }
    // The character reference is a newline, so data-files holds one path per line and the filter
    // searches them all.
    files += "&#10;" + Escaped(path);
    shown.push_back(std::move(board));
  }
  // The heading and the count by marker use the first match's marker only, so a pair entry counts
  // once.
  const std::string marker = Escaped(MarkerText(outcome.matches.front()));
  WriteEntry("pair", " data-marker=\"" + marker + "\" data-files=\"" + files + "\"",
             "<span class=\"marker\">" + marker + "</span> " +
                 Escaped(place.file->foundPath.Text()) + " level " +
                 std::to_string(place.position + 1),
             &shown);
  ++byMarker_[MarkerText(outcome.matches.front())];
}

void HtmlReport::WriteSimilar(const LevelPlace& place, const LevelOutcome& outcome) {
  std::vector<Shown> shown(1, LevelShown(place, outcome));
  std::string files = Escaped(place.file->foundPath.Text());
  for (const SimilarShown& similar : similar_) {
    const SimilarMatch& match = similar.match;
    const LevelKey& earlier = *match.candidate;
    // Use the manless placement only when the similar match was found on the manless grid and that
    // examination exists.
    const bool withoutMan = similar.withoutMan && outcome.manlessExam != nullptr;
    const PlacedForm to{withoutMan ? outcome.manlessExam->placement : outcome.exam->placement,
                        similar.normWidth, similar.normHeight};
    Shown board;
    board.marker = "sim";
    for (int32_t index : match.differingCells) {
      FrameCell cell;
      // Each canonical index is mapped to a row and column of the level. The same cell is outlined
      // on both boards, because the match is turned onto the level's frame.
      CanonicalCellOnLevel(index, to, &cell.row, &cell.column);
      board.outlined.push_back(cell);
      shown[0].outlined.push_back(cell);
    }
    std::string path;
    const KeptLevel* kept = FindMatched(earlier, &board, &path);
    if (kept != nullptr) {
      const PlacedForm from{PlacementOf(earlier, *kept), earlier.form.normWidth,
                            earlier.form.normHeight};
      board.placed = TurnOnto(kept->board, from, match.orientation, to);
    }
    // Example: 1 gives "1 cell differs", 3 gives "3 cells differ".
    const std::string differ = match.differences == 1
                                   ? "1 cell differs"
                                   : std::to_string(match.differences) + " cells differ";
    board.caption = "<span class=\"marker\">sim</span> a similar level, " +
                    std::to_string(match.percent) + "% alike: " + differ + " (outlined)<br>" +
                    MatchedCaption(path, earlier, kept);
    files += "&#10;" + Escaped(path);
    shown.push_back(std::move(board));
  }
  WriteEntry("pair", " data-marker=\"sim\" data-files=\"" + files + "\"",
             "<span class=\"marker\">sim</span> " + Escaped(place.file->foundPath.Text()) +
                 " level " + std::to_string(place.position + 1),
             &shown);
  ++similarLevels_;
}

void HtmlReport::WriteInvalid(const LevelPlace& place, const LevelOutcome& outcome) {
  const c_SokobanLevel& level = *place.grid;
  // Counted before drawing, so every invalid level reaches the totals, drawn or not.
  ++invalidByReason_[ReasonText(outcome.invalidity)];
  std::vector<Shown> shown(1);
  static const std::vector<uint8_t> kNotExamined;
  // A level with no examination is drawn from an empty compared grid. When MakeBoard gives no
  // cells, only the caption is shown.
  shown[0].placed.board =
      MakeBoard(level, outcome.exam != nullptr ? outcome.exam->comparedGrid : kNotExamined);
  shown[0].drawn = !shown[0].placed.board.cells.empty();
  shown[0].caption = Caption(place.file->foundPath.Text(), place.position + 1, level.firstLine,
                             level.lastLine, std::string(level.title.Text(), level.title.Length()),
                             std::string(level.author.Text(), level.author.Length()));
  WriteEntry("invalid",
             std::string(" data-reason=\"") + InvalidityName(outcome.invalidity) +
                 "\" data-files=\"" + Escaped(place.file->foundPath.Text()) + "\"",
             "Invalid: " + std::string(ReasonText(outcome.invalidity)) + " &mdash; " +
                 Escaped(place.file->foundPath.Text()) + " level " + std::to_string(place.position + 1),
             &shown);
}
const HtmlReport::KeptLevel* HtmlReport::FindMatched(const LevelKey& entry, Shown* board,
                                                     std::string* shownPath) const {
  // When the level was not kept (its named file dropped, or the level never examined), only a
  // caption is shown, with the display path and no title or author.
  const KeptLevel* kept = Find(entry, shownPath);
  if (kept == nullptr) {
    board->drawn = false;
    *shownPath = entry.DisplayPath().Text();
  }
  return kept;
}

const Placement& HtmlReport::PlacementOf(const LevelKey& entry, const KeptLevel& kept) {
  // An entry whose canonical form has no man came from the manless examination, so only the
  // manless placement maps it onto the kept board.
  return entry.form.normManPos < 0 ? kept.manlessPlacement : kept.placement;
}

std::string HtmlReport::MatchedCaption(const std::string& shownPath, const LevelKey& entry,
                                       const KeptLevel* kept) {
  return Caption(shownPath, entry.levelNumber, entry.firstLine, entry.lastLine,
                 kept != nullptr ? kept->title : "", kept != nullptr ? kept->author : "");
}

void HtmlReport::GroupReport(const std::vector<GroupReportItem>& items) {
  for (const GroupReportItem& item : items) {
    // Only group items become entries; the head's board is taken from what was kept, already in
    // its own orientation.
    if (item.kind != GroupItemKind::kGroup) continue;  // its level's entries show it
    const LevelKey& head = *item.entry;
    std::vector<Shown> shown(1);
    std::string path;
    const KeptLevel* headKept = Find(head, &path);
    if (headKept == nullptr) continue;  // every collection level is kept
    const Placement& to = PlacementOf(head, *headKept);
    shown[0].placed.board = headKept->board;
    shown[0].caption = Caption(path, head.levelNumber, head.firstLine, head.lastLine,
                               headKept->title, headKept->author);
    FrameCell headMan;
    const bool headHasMan = FindMan(shown[0].placed, &headMan);
    std::string files = Escaped(path);
    std::string markers;
    // Members follow the head through next. A member that was not kept is skipped entirely and is
    // not counted in "N more".
    for (const LevelKey* member = head.next; member != nullptr; member = member->next) {
      const Match match = MemberMatch(*member);
      Shown board;
      board.marker = MarkerText(match);
      std::string memberPath;
      const KeptLevel* kept = Find(*member, &memberPath);
      if (kept == nullptr) continue;
      board.placed = TurnInto(kept->board, PlacementOf(*member, *kept), to, head.form.normWidth,
                              head.form.normHeight);
      board.caption = "<span class=\"marker\">" + Escaped(board.marker) + "</span> " +
                      MarkerMeaning(match) + "<br>" +
                      Caption(memberPath, member->levelNumber, member->firstLine,
                              member->lastLine, kept->title, kept->author);
      FrameCell memberMan;
      // Every marker other than kSame gets both men marked.
      if (match.marker != MatchMarker::kSame && headHasMan && FindMan(board.placed, &memberMan)) {
        board.otherMen.push_back(headMan);
        shown[0].otherMen.push_back(memberMan);
      }
      files += "&#10;" + Escaped(memberPath);
      // data-marker holds the members' markers separated by spaces. Each member counts once under
      // its own marker.
      if (!markers.empty()) markers += ' ';
      markers += Escaped(board.marker);
      ++byMarker_[board.marker];
      shown.push_back(std::move(board));
    }
    WriteEntry("group", " data-marker=\"" + markers + "\" data-files=\"" + files + "\"",
               "Group " + std::to_string(head.group) + ": " + Escaped(path) + " level " +
                   std::to_string(head.levelNumber) + " and " +
                   std::to_string(shown.size() - 1) + " more",
               &shown);
  }
}

void HtmlReport::WriteEntry(const char* cssClass, const std::string& attributes,
                            const std::string& heading, std::vector<Shown>* shown) {
  // The rows of every board, so that the boards line up row by row, and
  // one cell size for all of them.
  int32_t top = 0;
  int32_t bottom = 0;
  int32_t widest = 0;
  for (const Shown& board : *shown) {
    if (!board.drawn) continue;
    top = std::min(top, board.placed.top);
    bottom = std::max(bottom, board.placed.top + board.placed.board.height);
    widest = std::max(widest, board.placed.board.width);
  }
  std::string text = "<section class=\"";
  text += cssClass;
  text += '"' + attributes + "><h2>" + heading + "</h2><div class=\"boards\">";
  for (Shown& board : *shown) {
    text += "<figure";
    if (!board.marker.empty()) text += " data-marker=\"" + Escaped(board.marker) + '"';
    text += '>';
    if (board.drawn) {
      BoardPictureOptions options;
      options.firstRow = top;
      // At least one row, even when no board is drawn.
      options.rowCount = std::max(bottom - top, 1);
      // Every drawn board gets the same first row, row count and cell size, taken from the widest
      // board, so they line up and match in scale.
      options.pixels = CellPixels(widest, options.rowCount);
      // Moved out, so shown cannot be drawn again after this call.
      options.otherMen = std::move(board.otherMen);
      options.outlined = std::move(board.outlined);
      options.label = board.marker.empty() ? "the level" : "the match, turned to the level";
      AppendBoardSvg(board.placed, options, &text);
    }
    // A board that is not drawn still gets its figure and caption.
    text += "<figcaption>" + board.caption + "</figcaption></figure>";
  }
  text += "</div></section>";
  out_->WriteLine(text);
}

void HtmlReport::CollectionTotals(const RunCounters& counters, bool) {
  // One row per collection pass, its seven numbers in the order of the table's header; noLevels is
  // not used.
  totalRows_.push_back("<tr><th>the collection</th>" + TotalCell(counters.totalLevels) +
                       TotalCell(counters.uniqueLevels) + TotalCell(counters.duplicateLevels) +
                       TotalCell(counters.duplicateGroups) + TotalCell(counters.noManLevels) +
                       TotalCell(counters.boxTargetLevels) +
                       TotalCell(counters.notClosedLevels) + "</tr>");
}

void HtmlReport::ArgumentTotals(const char* argument, const RunCounters& counters) {
  // Groups are not counted per argument, so that cell is left empty.
  totalRows_.push_back("<tr><th>" + Escaped(std::string(argument)) + "</th>" +
                       TotalCell(counters.totalLevels) + TotalCell(counters.uniqueLevels) +
                       TotalCell(counters.duplicateLevels) + "<td></td>" +
                       TotalCell(counters.noManLevels) + TotalCell(counters.boxTargetLevels) +
                       TotalCell(counters.notClosedLevels) + "</tr>");
}

void HtmlReport::RunEnded() {
  // Closes main and writes the totals after every entry; the style sheet shows them above the
  // entries.
  std::string text = "</main>\n<section id=\"totals\"><h2>Totals</h2><p>";
  text += std::to_string(filesRead_) + " files read";
  if (pathsNotFound_ != 0) text += ", " + std::to_string(pathsNotFound_) + " paths not found";
  text += ".</p><table><tr><th></th><th>levels</th><th>unique</th><th>duplicates</th>"
          "<th>groups</th><th>without man</th><th>boxes &ne; targets</th><th>not closed</th>"
          "</tr>";
  for (const std::string& row : totalRows_) text += row;
  text += "</table><p>Duplicates by marker:";
  if (byMarker_.empty()) text += " none";
  // byMarker_ is a std::map, so markers appear in sorted order, as do the reasons below.
  for (const auto& marker : byMarker_) {
    text += " <span class=\"marker\">" + Escaped(marker.first) + "</span> " +
            std::to_string(marker.second);
  }
  text += '.';
  if (similarLevels_ != 0) text += "<br>Similar levels: " + std::to_string(similarLevels_) + '.';
  text += "<br>Invalid levels:";
  if (invalidByReason_.empty()) text += " none";
  bool first = true;
  for (const auto& reason : invalidByReason_) {
    text += first ? " " : ", ";
    text += reason.first + ' ' + std::to_string(reason.second);
    first = false;
  }
  text += ".</p></section>\n";
  // The script comes after every entry so its query sees them all. Anything written after this
  // call would land after the closing html tag.
  text += kScript;
  text += "</body></html>";
  out_->WriteLine(text);
  out_->Flush();
}
