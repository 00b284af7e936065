// JsonDestination: where --json sends the JSON report. "-" is standard
// output; any other name is a file, created new or taken over when it
// exists and is empty, never truncated (as the dump file). Lines for a file
// are gathered and written in blocks, the last ones by Flush at the end of
// the run; a write that fails is said once, as the dump file's failures
// are, and remembered for the exit code. A write
// to standard output that fails is lost, as the text report's would be.
#ifndef SOKOTWIN_APP_JSON_DESTINATION_H_
#define SOKOTWIN_APP_JSON_DESTINATION_H_

#include <string>

#include "base/platform_file.h"
#include "base/stream.h"
#include "search/json_report.h"
#include "search/run_report.h"

class JsonDestination : public JsonLineWriter {
 public:
  JsonDestination() = default;
  JsonDestination(const JsonDestination&) = delete;
  JsonDestination& operator=(const JsonDestination&) = delete;

  // Opens the destination named; false when the file is refused, which is
  // told to troubles (which must outlive the destination) with the dump
  // file's messages.
  bool Open(const char* name, RunReport* troubles);

  void WriteLine(const std::string& line) override;
  void Flush() override;

  // A write to the file failed at some point.
  bool WriteFailed() const { return writeFailed_; }
  // The file's identity, so that the walk passes over it; not valid for
  // standard output or before Open.
  platform::FileIdentity FileIdentity() const;

  // Lines gathered for a file are written once they hold this many bytes.
  static constexpr size_t kBlockSize = 64 * 1024;

 private:
  bool toStandardOutput_ = false;
  VFileStream file_;
  std::string path_;
  std::string pending_;
  RunReport* troubles_ = nullptr;
  bool writeFailed_ = false;
};

#endif  // SOKOTWIN_APP_JSON_DESTINATION_H_
