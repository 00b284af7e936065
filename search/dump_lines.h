// DumpLines: the dump file into which selected levels are written. A dumped
// level is not redrawn from its grid: the text its level source gave with it
// (level_source.h), the lines of its file as they were read, is copied, so
// the titles, authors and comments around a level travel with it and the
// dump holds what was judged.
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
#include <string>
#include <vector>

#include "base/platform_file.h"
#include "base/stream.h"
#include "base/vstring.h"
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
  // Writes what the buffer holds and closes the file.
  ~DumpLines() override;
  DumpLines(const DumpLines&) = delete;
  DumpLines& operator=(const DumpLines&) = delete;

  // Copies text, lines each ended by '\n' (level_source.h), each with the
  // dump's line end; a run of lines without ink becomes one empty line.
  void CopyText(const std::string& text);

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

  bool ready = false;  // the dump file is open and initialised

 private:
  bool Put(const void* data, int64_t count);
  // Writes the first count bytes of the buffer and drops them from it.
  bool WritePending(size_t count);
  // Writes the byte-order mark when the dump file is open.
  void Begin();

  static constexpr size_t kBufferSize = 64 * 1024;
  std::vector<char> pending_;  // text not written yet
  size_t levelStart_ = 0;      // where the level being dumped begins in pending_
  std::unique_ptr<OutputDestination> output_;  // the dump file
};

#endif  // SOKOTWIN_SEARCH_DUMP_LINES_H_
