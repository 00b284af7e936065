// Fuzz target: the SLC reader, and the XML reader under it, over arbitrary
// bytes. Whatever the file holds, the levels handed on must be sound: one
// per <Level> read, numbered in order, each with its dump text and line
// ranges in order; grids as every reader gives them (level_checks.h). A
// file that stops with an error says where.
#include <cstring>

#include "fuzz/fuzz_input_file.h"
#include "fuzz/level_checks.h"
#include "levels/slc_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* path = WriteFuzzInput(data, size);
  // Telling SLC by the first bytes must never read past them.
  IsSlcFile(reinterpret_cast<const char*>(data), size);

  c_SokobanCollection collection;
  LevelTexts texts;
  if (!ReadSlcCollection(&collection, path, &texts)) return 0;
  Check(texts.size() == collection.levels.Count());
  int32_t previousFirst = 0;
  for (uint32_t i = 0; i < collection.levels.Count(); ++i) {
    const c_SokobanLevel* level = collection.LevelAt(i);
    Check(level != nullptr);
    Check(level->number == static_cast<int32_t>(i) + 1);
    Check(level->firstLine >= previousFirst && level->firstLine <= level->lastLine);
    previousFirst = level->firstLine;
    Check(texts[i].empty() || texts[i].back() == '\n');
    if (level->grid != nullptr) CheckGrid(*level);
  }
  if (!collection.readError.IsEmpty()) {
    Check(strncmp(collection.readError.Text(), "XML error at line ", 18) == 0);
  }
  return 0;
}
