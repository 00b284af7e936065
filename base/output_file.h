// Opening a file that the program writes its output into (the dump file,
// the JSON report) without ever destroying someone's data: a file that does
// not exist is created; one that exists is taken over only when it holds
// nothing, and is never truncated. A device or FIFO has no content to lose
// and counts as empty; the test opens it without waiting, so that a FIFO
// named as an output can never hang the run before it has begun.
#ifndef SOKOTWIN_BASE_OUTPUT_FILE_H_
#define SOKOTWIN_BASE_OUTPUT_FILE_H_

#include "base/stream.h"

enum class OutputOpening {
  kOpened,
  kCannotCreate,  // neither created nor opened (also a FIFO without a reader)
  kNotEmpty,      // an existing file with content: left as it is
};

// Opens path (UTF-8) for writing into output, as described above.
OutputOpening OpenOutputFile(const char* path, VFileStream* output);

#endif  // SOKOTWIN_BASE_OUTPUT_FILE_H_
