// SourceFile: the names of a level file the run reads, in one record. The
// reports say them, the dumps copy from and name the file by them, and the
// entries a file leaves in the level index keep a pointer to them (one
// record for all of a file's entries).
#ifndef SOKOTWIN_SEARCH_SOURCE_FILE_H_
#define SOKOTWIN_SEARCH_SOURCE_FILE_H_

#include <memory>

#include "base/vstring.h"
#include "levels/level_source.h"

struct SourceFile {
  VString foundPath;    // as found: the walk's prefix and the name
  // Shown in reports: the collection's name for a file of the collection
  // pass, the found path for a named file kept for --cross, empty for the
  // named file being read.
  VString displayPath;
  VString fullPath;     // absolute; written into dump headers
  bool namedPass = false;
  // The text the dump copies with each of its levels, by level number - 1
  // (-l: kept with the entries of the collection); null when the dump needs
  // none.
  std::shared_ptr<const LevelTexts> texts;
};

#endif  // SOKOTWIN_SEARCH_SOURCE_FILE_H_
