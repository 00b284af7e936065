// DumpLines: the dump file into which selected levels are written. A dumped
// level is not redrawn from its grid: its lines are copied from the level
// file it came from, through the same line reader the parser uses, so the
// line numbers agree and the titles, authors and comments around a level
// travel with it.
//
// The dump file is UTF-8 with a byte-order mark and CR LF line ends; runs of
// blank lines in a copied range become one empty line. It is one of the
// run's output destinations (output_destination.h): an existing file is
// used only when it is empty, so a dump never overwrites anyone's data, and
// a write that fails is reported once and remembered, so that the run can
// end with a failure code instead of claiming success. All it has to say
// goes through the run's report.
//
// Dumped text is held in a buffer of 64 KiB and written whole levels at a
// time (a level begins with its header): a run that is interrupted leaves
// only whole levels in the file, unless a single level is larger than the
// buffer. The byte-order mark is written at once, so that a file that
// cannot be written to is reported before any level is read.
#ifndef SOKOTWIN_SEARCH_DUMP_LINES_H_
#define SOKOTWIN_SEARCH_DUMP_LINES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/platform_file.h"
#include "base/stream.h"
#include "base/vstring.h"
#include "levels/text_line_reader.h"
#include "search/output_destination.h"
#include "search/run_report.h"

class DumpLines : public VObject {
 public:
  // Creates the dump file at path (UTF-8), or takes an existing empty one,
  // and writes its byte-order mark. Tells report why it refuses the file
  // or fails to write it; ready tells whether the file can be used. report
  // must outlive the object.
  DumpLines(const char* path, RunReport* report);
  // The same with the dump file opened already (ready when it is open).
  explicit DumpLines(std::unique_ptr<OutputDestination> output);
  // Closes output, then source.
  ~DumpLines() override;
  DumpLines(const DumpLines&) = delete;
  DumpLines& operator=(const DumpLines&) = delete;

  // Closes the current source; with a path, opens that level file to copy
  // from. Copying restarts at its line 1. False when it cannot be opened.
  bool OpenSource(const char* path);
  void CloseSource();
  bool HasSource() const { return sourceLine >= 0; }

  // Copies source lines first..last (from 1; last < 0: to the end of the
  // file). Copying only moves forward: a range that starts at or before
  // the lines already read goes on from the current line.
  void CopyLines(int32_t first, int32_t last);

  // The text (nothing when empty) and one line end; no line end when the
  // text could not be written.
  void WriteLine(const VString& text);
  // WriteLine, then one empty line.
  void WriteHeader(const VString& text);
  // n times CR LF.
  void WriteLineEnds(int n);
  // Writes the text still held in the buffer; the destructor does it too.
  void Flush();

  // A write to the dump file has failed at some point.
  bool WriteFailed() const { return output_->WriteFailed(); }
  // Device and inode of the open dump file (not valid when none is open),
  // so that a walk can pass over the dump file itself.
  platform::FileIdentity OutputIdentity() const;

  VFileStream source;       // the level file being copied from
  int32_t sourceLine = -1;  // source lines read since it was opened; -1: none
  bool ready = false;       // the dump file is open and initialised
  TextEncoding sourceEncoding = Undecided;

 private:
  bool SourceAtEnd();
  bool ReadSourceLine(VString* line);
  bool Put(const void* data, int64_t count);
  // Writes the first count bytes of the buffer and drops them from it.
  bool WritePending(size_t count);
  // Writes the byte-order mark when the dump file is open.
  void Begin();

  static constexpr size_t kBufferSize = 64 * 1024;
  std::vector<char> pending_;  // text not written yet
  size_t levelStart_ = 0;      // where the level being dumped begins in pending_
  std::unique_ptr<OutputDestination> output_;  // the dump file
  // The source's size as last asked; asked again only when copying reaches it.
  int64_t sourceSize_ = 0;
};

#endif  // SOKOTWIN_SEARCH_DUMP_LINES_H_
