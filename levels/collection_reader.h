// ReadCollection: splits one level file into levels (runs of level rows),
// attaching TITLE and AUTHOR key lines, and notes binary content.
#ifndef SOKOTWIN_LEVELS_COLLECTION_READER_H_
#define SOKOTWIN_LEVELS_COLLECTION_READER_H_

#include "levels/file_lines.h"
#include "levels/level.h"

// Fills a constructed, empty collection from the file at path (UTF-8),
// and lines, when given, with every line read. False when the file cannot
// be opened (the collection is left unchanged).
bool ReadCollection(c_SokobanCollection* collection, const char* path,
                    FileLines* lines = nullptr);

#endif  // SOKOTWIN_LEVELS_COLLECTION_READER_H_
