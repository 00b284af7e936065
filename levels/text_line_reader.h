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
// The same for a caller that keeps the file's size as last asked in
// *knownSize: the size is asked again only when the line reaches that end
// (the file may have grown since), and *knownSize is updated then. Reading
// a file line by line this way costs no system call per line.
bool ReadTextLine(TextEncoding* state, VFileStream* stream, int64_t* knownSize, VString* line,
                  uint32_t* controlMask);

// True when the stream's position has reached the end of its file. The
// size is asked only when the position reaches *knownSize, the end known
// so far (start with 0), so a file that grows while it is read reads on.
bool AtEndOfFile(VFileStream* stream, int64_t* knownSize);

#endif  // SOKOTWIN_LEVELS_TEXT_LINE_READER_H_
