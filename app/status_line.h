// The status line of a long run: one line on standard error, kept up to
// date while levels are read, that says how many files and levels have been
// read, for how long, how much of the bytes of the path being walked and
// about how long the rest will take, and which file is being read:
//
//   12 files, 3456 levels read in 0:07; 45%, 0:09 left; reading Collections/Sasquatch.txt
//
// It appears only once the run has lasted a second, is drawn again at most
// ten times a second, and is erased (overwritten with blanks, the cursor
// back at the start of the line) before anything else is written to
// standard error, at the end, and when the program is stopped from outside
// (Ctrl-C). It never ends a line, so what stays on the
// screen, and every byte written elsewhere, is what the run writes without
// it. Use it only when standard error is a terminal.
#ifndef SOKOTWIN_APP_STATUS_LINE_H_
#define SOKOTWIN_APP_STATUS_LINE_H_

#include <cstdint>
#include <functional>
#include <string>

// Where the line is drawn.
class StatusOutput {
 public:
  virtual ~StatusOutput() = default;
  // Writes the bytes as they are, at once.
  virtual void Write(const std::string& bytes) = 0;
  // The terminal's width, asked before every drawing; 0 when unknown.
  virtual int Columns() = 0;
  // The bytes that erase the line as it now stands (empty: it is not on
  // the screen), for a program stopped from outside; an output that cannot
  // be stopped so may leave it.
  virtual void Erasable(const std::string& eraser) { static_cast<void>(eraser); }
};

// Standard error: written with stdio and flushed, its width asked of the
// platform; the line is erased when the program is interrupted
// (base/interruption.h).
class StandardErrorStatusOutput : public StatusOutput {
 public:
  void Write(const std::string& bytes) override;
  int Columns() override;
  void Erasable(const std::string& eraser) override;
};

// A monotonic clock in milliseconds.
using MillisecondClock = std::function<int64_t()>;
int64_t SteadyMilliseconds();

// How far the walk of a path has got: the bytes of the files it listed,
// those of the files read so far, and for how long it has been read.
struct WalkProgress {
  int64_t bytes = 0;  // 0: nothing to show
  int64_t bytesRead = 0;
  int64_t elapsedMilliseconds = 0;
};

class StatusLine {
 public:
  // The run's time is counted from now, as the clock tells it.
  StatusLine(StatusOutput* output, MillisecondClock clock = SteadyMilliseconds);
  ~StatusLine();  // Finish()
  StatusLine(const StatusLine&) = delete;
  StatusLine& operator=(const StatusLine&) = delete;

  // The counts so far and the file being read (a path, any bytes). Draws
  // the line when the run has lasted a second and the last drawing is a
  // tenth of a second old.
  void Update(uint32_t files, uint32_t levels, const std::string& currentFile,
              const WalkProgress& progress = WalkProgress());
  // Takes the line off the screen, if it is there, so that other text can
  // be written; the next Update that may draw puts it back.
  void Erase();
  // Erases the line for good: Update draws nothing after it.
  void Finish();

  static const int64_t kFirstDrawing = 1000;  // milliseconds after the start
  static const int64_t kRedrawPause = 100;    // milliseconds between drawings
  static const int kDefaultColumns = 80;      // when the terminal does not tell

 private:
  StatusOutput* output_;
  MillisecondClock clock_;
  int64_t start_;
  int64_t lastDrawing_ = -1;  // -1: never drawn
  bool shown_ = false;        // the line is on the screen
  int shownColumns_ = 0;      // and covers this many columns
  bool finished_ = false;
};

// The text of the line, cut to fit in the given number of columns: the
// file's path loses its beginning first ("reading ...t/Sasquatch.txt"), the
// rest is cut at the end when even that is too long. Control characters
// and bytes that are not UTF-8 show as '?'. *columns receives the width of
// the text, counting a character of three or four UTF-8 bytes as two.
std::string StatusText(uint32_t files, uint32_t levels, int64_t elapsedMilliseconds,
                       const std::string& currentFile, int maxColumns, int* columns,
                       const WalkProgress& progress = WalkProgress());

// "; P%" of the bytes read, and ", m:ss left" once some have been read,
// the rest taking as long as what was read did; "" when nothing is listed.
std::string ProgressText(const WalkProgress& progress);

// "m:ss" below an hour, "h:mm:ss" from an hour on.
std::string ElapsedText(int64_t elapsedMilliseconds);

#endif  // SOKOTWIN_APP_STATUS_LINE_H_
