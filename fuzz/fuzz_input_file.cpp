// Scratch file for fuzz inputs and quiet standard output (see
// fuzz_input_file.h).
#include "fuzz/fuzz_input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// Every call overwrites the same per-process file, which is named once, and O_TRUNC drops the tail
// of a longer earlier input.
const char* WriteFuzzInput(const uint8_t* data, size_t size) {
  static std::string path = "/tmp/sokotwin-fuzz-" + std::to_string(getpid()) + ".txt";
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return path.c_str();
  size_t done = 0;
  while (done < size) {
    // Short writes are resumed from done; a zero or failing write stops and leaves the file short.
    ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  return path.c_str();
}

void SilenceStandardOutput() {
  int nullFd = open("/dev/null", O_WRONLY);
  if (nullFd < 0) return;
  // The flush must come first, so output already buffered goes to the old standard output and not
  // to /dev/null.
  fflush(stdout);
  dup2(nullFd, STDOUT_FILENO);
  close(nullFd);
}
