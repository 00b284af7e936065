// The source of level files on disk (see level_source.h): a text file is
// read line by line, and the dump texts are cut from the lines it read.
#include "levels/level_source.h"

#include "levels/collection_reader.h"
#include "levels/file_lines.h"

namespace {

class TextFileSource : public LevelSource {
 public:
  SourceReading Read(const std::string& path, DumpText texts) const override {
    SourceReading reading;
    std::unique_ptr<c_SokobanCollection> collection(new c_SokobanCollection);
    FileLines lines;
    FileLines* kept = texts == DumpText::kNone ? nullptr : &lines;
    if (!ReadCollection(collection.get(), path.c_str(), kept)) return reading;
    reading.opened = true;
    if (kept != nullptr) {
      reading.texts = std::make_shared<const LevelTexts>(TextsOfLevels(lines, *collection, texts));
    }
    reading.collection = std::move(collection);
    return reading;
  }
};

}  // namespace

const LevelSource& LevelFileSource() {
  static const TextFileSource source;
  return source;
}
