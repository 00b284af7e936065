// ReadTextLine: reads one line of a level file through a VFileStream,
// recognising the file's encoding by its byte-order mark, detecting binary
// content and expanding tabs. The parser and the dump writer share it, so
// both number the lines of a file alike.
#ifndef SOKOTWIN_LEVELS_TEXT_LINE_READER_H_
#define SOKOTWIN_LEVELS_TEXT_LINE_READER_H_

#include <cstdint>

#include "base/stream.h"
#include "base/vstring.h"

enum TextEncoding {
  Bytes = 0,
  Utf8 = 1,
  Utf16BE = 2,
  Utf16LE = 3,
  Undecided = 4,
};

// Reads the line that starts at the stream's position into line (UTF-8) and
// leaves the stream at the start of the next line. controlMask gets bit c
// for every control character c of the line. Returns true when the line is
// binary (12 or more control characters); line then holds only the text
// read before the line turned binary (often none), its tabs not expanded.
bool ReadTextLine(TextEncoding* state, VFileStream* stream, VString* line,
                  uint32_t* controlMask);
// The same for a caller that has just asked the stream for its size: size
// is that answer, so the line is read without asking again.
bool ReadTextLine(TextEncoding* state, VFileStream* stream, int64_t size, VString* line,
                  uint32_t* controlMask);

#endif  // SOKOTWIN_LEVELS_TEXT_LINE_READER_H_
