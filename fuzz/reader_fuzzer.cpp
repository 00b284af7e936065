// Fuzz target: the parser, and the line reader on its own, over arbitrary
// bytes (the first bytes choose the encoding through a byte-order mark).
#include <cstdio>

#include "base/stream.h"
#include "fuzz/fuzz_input_file.h"
#include "levels/collection_reader.h"
#include "levels/text_line_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* path = WriteFuzzInput(data, size);

  c_SokobanCollection collection;
  ReadCollection(&collection, path);

  // The reader alone must move forward on every line and end at the size.
  VFileStream stream;
  if (stream.Open(path, OpenRead | OpenWidePath | ShareRead)) {
    TextEncoding state = Undecided;
    VString line;
    uint32_t mask = 0;
    int64_t size64 = stream.GetSize();
    while (stream.GetPosition() < size64) {
      int64_t before = stream.GetPosition();
      ReadTextLine(&state, &stream, &line, &mask);
      if (stream.GetPosition() <= before) __builtin_trap();
    }
  }
  return 0;
}
