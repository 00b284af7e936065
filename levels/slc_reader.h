// ReadSlcCollection: a collection in SLC, the XML form in which level
// archives serve collections and level managers save them:
//
//   <SokobanLevels>
//     <Title>..</Title> <Description>..</Description> [<Email>, <Url>]
//     <LevelCollection Copyright=".." MaxWidth=".." MaxHeight="..">
//       <Level Id=".." Width=".." Height=".." [Copyright=".."]>
//         <L>#####</L> ...
//
// Each <Level> is one level of the file, numbered in file order; its rows
// are the <L> texts as written (leading blanks kept; a text of run-length
// rows gives its rows), with the same cell characters as text rows. Its Id
// is its title, its Copyright (else the collection's) its author; <Title>
// is the collection's title. Its lines are those of its first and last
// <L>. Unknown elements and attributes are passed over.
//
// IsSlcFile tells an SLC file by its content, whatever its name: after an
// optional byte-order mark and white space it begins with "<?xml" or
// "<SokobanLevels".
#ifndef SOKOTWIN_LEVELS_SLC_READER_H_
#define SOKOTWIN_LEVELS_SLC_READER_H_

#include <cstddef>

#include "levels/level.h"
#include "levels/level_source.h"

// True when the first bytes of a file (as many as there are, up to 1 KiB
// is plenty) begin an SLC file.
bool IsSlcFile(const char* bytes, size_t count);

// Fills a constructed, empty collection from the SLC file at path, and
// texts (when not null) with each level's text for a dump: its rows, then
// "Title: <Id>" and "Author: <author>" when it has them. False when the
// file cannot be opened. A malformed file keeps the levels completed before
// the error, which goes into readError.
bool ReadSlcCollection(c_SokobanCollection* collection, const char* path, LevelTexts* texts);

#endif  // SOKOTWIN_LEVELS_SLC_READER_H_
