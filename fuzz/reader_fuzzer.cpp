// Fuzz target: the parser, and the line reader on its own, over arbitrary
// bytes (the first bytes choose the encoding through a byte-order mark).
// Besides the sanitizers, what the parser hands on must be sound: levels in
// file order with line ranges inside the file, and grids with their frame
// and the man on a cell that is not a wall (level_checks.h).
#include <cstdio>

#include "base/stream.h"
#include "fuzz/fuzz_input_file.h"
#include "fuzz/level_checks.h"
#include "levels/collection_reader.h"
#include "levels/text_line_reader.h"

namespace {

// Lines counted by the reader alone; each call must move forward.
int CountLines(const char* path) {
  VFileStream stream;
  if (!stream.Open(path, OpenRead | OpenWidePath | ShareRead)) return -1;
  TextEncoding state = Undecided;
  VString line;
  uint32_t mask = 0;
  int lines = 0;
  int64_t size = stream.GetSize();
  while (stream.GetPosition() < size) {
    int64_t before = stream.GetPosition();
    ReadTextLine(&state, &stream, &line, &mask);
    Check(stream.GetPosition() > before);
    ++lines;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* path = WriteFuzzInput(data, size);

  c_SokobanCollection collection;
  if (!ReadCollection(&collection, path)) return 0;
  int lines = CountLines(path);
  int32_t previousLast = 0;
  for (uint32_t i = 0; i < collection.levels.Count(); ++i) {
    const c_SokobanLevel* level = collection.LevelAt(i);
    Check(level != nullptr);
    Check(level->number == static_cast<int32_t>(i) + 1);
    // Levels of run-length text may share a line.
    Check(level->firstLine >= previousLast && level->firstLine <= level->lastLine);
    Check(level->lastLine <= lines);
    previousLast = level->lastLine;
    if (!level->tooLarge) CheckGrid(*level);
  }
  return 0;
}
