// ReadCollection: reads one level file line by line, groups runs of level
// rows into levels, attaches TITLE and AUTHOR lines, and notes the first
// line with binary content (see collection_reader.h).
//
// A key line applies to the level most recently built from the file, or to
// the collection before the first level. Every level starts with the
// collection's author at the moment it is built, so a header AUTHOR line is
// the default for all levels and a level's own AUTHOR line overrides it.
#include "levels/collection_reader.h"

#include <vector>

#include "base/stream.h"
#include "levels/key_line.h"
#include "levels/level_builder.h"
#include "levels/level_rows.h"
#include "levels/text_line_reader.h"

namespace {

const uint32_t kReadLevelFile = OpenRead | OpenWidePath | ShareRead;

// The parser's state for one file.
class CollectionParser {
 public:
  // lines, when not null, keeps every line read.
  CollectionParser(c_SokobanCollection* collection, FileLines* lines)
      : collection_(collection), lines_(lines) {}

  void ReadAll(VFileStream* stream);

 private:
  bool LevelOpen() const { return firstLine_ != 0; }
  void AddRow(VString* line);
  // Builds the open level from its rows; the level built, or null.
  c_SokobanLevel* CloseLevel(int lastLine);
  void ApplyKeyLine(const VString& line);

  c_SokobanCollection* collection_;
  FileLines* lines_;
  int lineNumber_ = 0;
  int firstLine_ = 0;  // first line of the open level; 0 when none is open
  int levelNumber_ = 0;
  c_SokobanLevel* lastBuilt_ = nullptr;  // target of key lines, when set
  // The open level's rows are the first rowCount_ of rows_. The strings
  // stay from level to level with their blocks, so that a row is a copy
  // into memory already there, and the line keeps its own block too.
  std::vector<VString> rows_;
  size_t rowCount_ = 0;
};

void CollectionParser::AddRow(VString* line) {
  if (!LevelOpen()) firstLine_ = lineNumber_;
  if (rowCount_ == rows_.size()) rows_.emplace_back();
  VString& row = rows_[rowCount_++];
  // Without memory for the copy the row shares the line's block instead
  // (the reader then gives the line a fresh one).
  if (!row.Assign(line->Text(), static_cast<int>(line->Length()))) row.AssignShared(*line);
}

c_SokobanLevel* CollectionParser::CloseLevel(int lastLine) {
  ++levelNumber_;
  c_SokobanLevel* level = BuildLevel(rows_.data(), rowCount_, levelNumber_);
  if (level == nullptr || !collection_->levels.Add(level)) {
    delete level;
    --levelNumber_;  // a block that gives no level uses up no number
    level = nullptr;
  } else {
    level->firstLine = firstLine_;
    level->lastLine = lastLine;
    level->author = collection_->author;
  }
  rowCount_ = 0;
  firstLine_ = 0;
  return level;
}

void CollectionParser::ApplyKeyLine(const VString& line) {
  KeyLine key = ReadKeyLine(line.Text(), line.Length());
  if (key.key != LineKey::Title && key.key != LineKey::Author) return;
  VString* target;
  if (lastBuilt_ != nullptr) {
    target = key.key == LineKey::Title ? &lastBuilt_->title : &lastBuilt_->author;
  } else {
    target = key.key == LineKey::Title ? &collection_->title : &collection_->author;
  }
  // An empty value clears what an earlier line of the same key set.
  target->Assign(key.value, static_cast<int>(key.valueLength));
}

void CollectionParser::ReadAll(VFileStream* stream) {
  TextEncoding encoding = Undecided;
  VString line;
  // The file's size as last asked: asked again only at the end it gave, so
  // a file that grows while it is read reads on.
  int64_t knownSize = 0;
  while (!AtEndOfFile(stream, &knownSize)) {
    ++lineNumber_;
    uint32_t controlMask = 0;
    bool binary = ReadTextLine(&encoding, stream, &knownSize, &line, &controlMask);
    if (lines_ != nullptr) lines_->Add(line.Text(), line.Length());
    if (binary && !collection_->skipped) {
      collection_->skipped = true;
      collection_->binaryLine = lineNumber_;
      collection_->binaryMask = controlMask;
    }
    // A binary line goes on like any other: its text is empty, or what was
    // gathered before it turned binary.
    if (IsLevelRow(line, LevelOpen())) {
      AddRow(&line);
      continue;
    }
    if (LevelOpen()) {
      c_SokobanLevel* level = CloseLevel(lineNumber_ - 1);
      if (level != nullptr) lastBuilt_ = level;
    }
    ApplyKeyLine(line);
  }
  if (LevelOpen()) {
    // A file that ends inside a playable level is taken after all, even
    // when it held binary content.
    c_SokobanLevel* level = CloseLevel(lineNumber_);
    if (level != nullptr && level->manPos > 0) collection_->skipped = false;
  }
}

}  // namespace

bool ReadCollection(c_SokobanCollection* collection, const char* path, FileLines* lines) {
  VFileStream stream;
  if (!stream.Open(path, kReadLevelFile)) return false;
  collection->path.Assign(path);
  CollectionParser parser(collection, lines);
  parser.ReadAll(&stream);
  stream.Close();
  return true;
}
