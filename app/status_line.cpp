// The status line of a long run (see status_line.h).
#include "app/status_line.h"

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/interruption.h"
#include "base/terminal.h"

namespace {

// One character as the terminal shows it: its bytes and its columns.
struct Glyph {
  std::string bytes;
  int columns;
};

bool IsContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// The length of the well-formed UTF-8 sequence at text[i] of at least two
// bytes, or 0 (a byte that does not begin one, a missing or wrong
// continuation, an overlong form, a surrogate, beyond U+10FFFF).
size_t SequenceLength(const std::string& text, size_t i) {
  unsigned char lead = static_cast<unsigned char>(text[i]);
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return 0;
  }
  unsigned char second = static_cast<unsigned char>(text[i + 1]);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
    return 0;
  }
  if (lead == 0xC2 && second <= 0x9F) return 0;  // U+0080..U+009F: control characters
  return length;
}

// The text as the terminal is to show it. Characters of three or four bytes
// count two columns: some are wide, and a count too high only shortens the
// line or erases more blanks.
std::vector<Glyph> Glyphs(const std::string& text) {
  std::vector<Glyph> glyphs;
  for (size_t i = 0; i < text.size();) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      glyphs.push_back({std::string(1, text[i]), 1});
      ++i;
    } else if (size_t length = SequenceLength(text, i)) {
      glyphs.push_back({text.substr(i, length), length == 2 ? 1 : 2});
      i += length;
    } else {
      glyphs.push_back({"?", 1});
      ++i;
    }
  }
  return glyphs;
}

int ColumnsOf(const std::vector<Glyph>& glyphs) {
  int columns = 0;
  for (const Glyph& glyph : glyphs) columns += glyph.columns;
  return columns;
}

std::string Joined(const std::vector<Glyph>& glyphs, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to; ++i) text += glyphs[i].bytes;
  return text;
}

// The glyphs from the start that fit in maxColumns.
std::string Head(const std::vector<Glyph>& glyphs, int maxColumns, int* columns) {
  size_t to = 0;
  *columns = 0;
  while (to < glyphs.size() && *columns + glyphs[to].columns <= maxColumns) {
    *columns += glyphs[to].columns;
    ++to;
  }
  return Joined(glyphs, 0, to);
}

// The glyphs at the end that fit in maxColumns.
std::string Tail(const std::vector<Glyph>& glyphs, int maxColumns, int* columns) {
  size_t from = glyphs.size();
  *columns = 0;
  while (from > 0 && *columns + glyphs[from - 1].columns <= maxColumns) {
    --from;
    *columns += glyphs[from].columns;
  }
  return Joined(glyphs, from, glyphs.size());
}

// Blanks over a line of the given width, the cursor back at its start.
std::string Eraser(int columns) { return "\r" + std::string(columns, ' ') + "\r"; }

const char kEllipsis[] = "...";
const int kEllipsisColumns = 3;

}  // namespace

void StandardErrorStatusOutput::Write(const std::string& bytes) {
  fwrite(bytes.data(), 1, bytes.size(), stderr);
  fflush(stderr);
}

int StandardErrorStatusOutput::Columns() { return platform::StandardErrorColumns(); }

void StandardErrorStatusOutput::Erasable(const std::string& eraser) {
  platform::SetInterruptText(eraser);
}

int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string ElapsedText(int64_t elapsedMilliseconds) {
  int64_t seconds = elapsedMilliseconds / 1000;
  char text[32];
  if (seconds < 3600) {
    snprintf(text, sizeof text, "%d:%02d", static_cast<int>(seconds / 60),
             static_cast<int>(seconds % 60));
  } else {
    snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
             static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  }
  return text;
}

std::string ProgressText(const WalkProgress& progress) {
  if (progress.bytes <= 0) return "";
  const int64_t read = progress.bytesRead < progress.bytes ? progress.bytesRead : progress.bytes;
  std::string text = "; " + std::to_string(read * 100 / progress.bytes) + "%";
  if (read > 0 && read < progress.bytes) {
    // In floating point: bytes times milliseconds may not fit 64 bits.
    const double left = static_cast<double>(progress.elapsedMilliseconds) *
                        static_cast<double>(progress.bytes - read) / static_cast<double>(read);
    text += ", " + ElapsedText(static_cast<int64_t>(left)) + " left";
  }
  return text;
}

std::string StatusText(uint32_t files, uint32_t levels, int64_t elapsedMilliseconds,
                       const std::string& currentFile, int maxColumns, int* columns,
                       const WalkProgress& progress) {
  char counts[128];
  snprintf(counts, sizeof counts, "%u %s, %u %s read in %s", files, files == 1 ? "file" : "files",
           levels, levels == 1 ? "level" : "levels", ElapsedText(elapsedMilliseconds).c_str());
  std::string text = counts + ProgressText(progress);
  if (!currentFile.empty()) text += "; reading ";
  std::vector<Glyph> path = Glyphs(currentFile);
  int fixedColumns = static_cast<int>(text.size());  // ASCII only
  int pathColumns = ColumnsOf(path);
  if (fixedColumns + pathColumns <= maxColumns) {
    *columns = fixedColumns + pathColumns;
    return text + Joined(path, 0, path.size());
  }
  int room = maxColumns - fixedColumns - kEllipsisColumns;
  if (room >= 0) {
    std::string tail = Tail(path, room, &pathColumns);
    *columns = fixedColumns + kEllipsisColumns + pathColumns;
    return text + kEllipsis + tail;
  }
  std::vector<Glyph> all = Glyphs(text);
  all.insert(all.end(), path.begin(), path.end());
  return Head(all, maxColumns, columns);
}

StatusLine::StatusLine(StatusOutput* output, MillisecondClock clock)
    : output_(output), clock_(std::move(clock)), start_(clock_()) {}

StatusLine::~StatusLine() { Finish(); }

void StatusLine::Update(uint32_t files, uint32_t levels, const std::string& currentFile,
                        const WalkProgress& progress) {
  if (finished_) return;
  int64_t now = clock_();
  if (now - start_ < kFirstDrawing) return;
  if (lastDrawing_ >= 0 && now - lastDrawing_ < kRedrawPause) return;
  int columns = output_->Columns();
  if (columns <= 0) columns = kDefaultColumns;
  int width = 0;
  std::string bytes =
      "\r" + StatusText(files, levels, now - start_, currentFile, columns - 1, &width, progress);
  if (shown_ && shownColumns_ > width) bytes.append(shownColumns_ - width, ' ');
  // Erasable before and after the write: a stop in the middle of it finds
  // the new line and the rest of the old one covered.
  output_->Erasable(Eraser(shown_ && shownColumns_ > width ? shownColumns_ : width));
  output_->Write(bytes);
  output_->Erasable(Eraser(width));
  lastDrawing_ = now;
  shown_ = true;
  shownColumns_ = width;
}

void StatusLine::Erase() {
  if (!shown_) return;
  output_->Write(Eraser(shownColumns_));
  output_->Erasable("");  // only once it is off: a stop in the write erases it too
  shown_ = false;
  shownColumns_ = 0;
}

void StatusLine::Finish() {
  Erase();
  finished_ = true;
}
