// OutputDestination: where one of the run's outputs goes (the dump file,
// the JSON report, any report that writes a file of its own): a file, or
// standard output. Every output file keeps one rule: it is created new, or
// taken over when it exists and is empty, never truncated (output_file.h);
// a refusal is told to the run's report in the dump file's words.
//
// Bytes are written as given (Write); lines for a file are gathered and
// written in blocks, the last ones by Flush at the end of the run. The first
// write that fails is told once and remembered for the exit code, also on
// standard output (named "-"), where the run's product then goes.
#ifndef SOKOTWIN_SEARCH_OUTPUT_DESTINATION_H_
#define SOKOTWIN_SEARCH_OUTPUT_DESTINATION_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/platform_file.h"
#include "base/stream.h"
#include "search/line_writer.h"
#include "search/run_report.h"

class OutputDestination : public LineWriter {
 public:
  OutputDestination() = default;
  OutputDestination(const OutputDestination&) = delete;
  OutputDestination& operator=(const OutputDestination&) = delete;

  // Opens the file at path (UTF-8) as described above; false when it is
  // refused, which is told to troubles. troubles must outlive the
  // destination.
  bool OpenFile(const char* path, RunReport* troubles);
  // Writes to standard output from now on, named "-" in messages.
  void OpenStandardOutput(RunReport* troubles);
  static constexpr const char* kStandardOutputPath = "-";

  // Writes the lines gathered, then count bytes; false when these could
  // not be written.
  bool Write(const void* data, int64_t count);
  // A line and its line end ('\n'); for a file, gathered into blocks.
  void WriteLine(const std::string& line) override;
  // Writes what is gathered.
  void Flush() override;

  // A file or standard output was opened.
  bool IsOpen() const { return toStandardOutput_ || file_.HasFile(); }
  // A write failed at some point.
  bool WriteFailed() const { return writeFailed_; }
  // The file's identity, so that the walk passes over it and two outputs
  // are not the same file; not valid for standard output or before OpenFile.
  platform::FileIdentity FileIdentity() const;

  // Lines gathered are written once they hold this many bytes.
  static constexpr size_t kBlockSize = 64 * 1024;

 private:
  bool WritePending();
  bool WriteOut(const void* data, int64_t count);
  // Tells the first failure, and remembers it.
  void Failed();

  bool toStandardOutput_ = false;
  VFileStream file_;
  std::string path_;
  std::string pending_;
  RunReport* troubles_ = nullptr;
  bool writeFailed_ = false;
};

#endif  // SOKOTWIN_SEARCH_OUTPUT_DESTINATION_H_
