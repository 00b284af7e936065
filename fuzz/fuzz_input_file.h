// The parser reads files by path, so every fuzz input is written to one
// scratch file first. The code under test prints freely; the targets send
// standard output to /dev/null so that only sanitizer reports are seen.
#ifndef SOKOTWIN_FUZZ_FUZZ_INPUT_FILE_H_
#define SOKOTWIN_FUZZ_FUZZ_INPUT_FILE_H_

#include <cstddef>
#include <cstdint>

// Writes the bytes to a per-process scratch file and gives its path.
const char* WriteFuzzInput(const uint8_t* data, size_t size);

// Points standard output at /dev/null (standard error stays: the
// sanitizers report there).
void SilenceStandardOutput();

#endif  // SOKOTWIN_FUZZ_FUZZ_INPUT_FILE_H_
