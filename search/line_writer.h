// LineWriter: where a report that writes lines of text sends them (the
// JSON report's records), so that the report need not know whether they go
// to a file, to standard output or to a test.
#ifndef SOKOTWIN_SEARCH_LINE_WRITER_H_
#define SOKOTWIN_SEARCH_LINE_WRITER_H_

#include <string>

class LineWriter {
 public:
  virtual ~LineWriter() = default;
  // One line, without its line end.
  virtual void WriteLine(const std::string& line) = 0;
  // Passes on what was written; at the end of the run.
  virtual void Flush() = 0;
};

#endif  // SOKOTWIN_SEARCH_LINE_WRITER_H_
