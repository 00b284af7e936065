// The source of level files on disk (see level_source.h): a file is told
// SLC or text by its first bytes; a text file is read line by line and the
// dump texts are cut from the lines it read, an SLC file gives each level's
// text as it builds the level.
#include "levels/level_source.h"

#include "base/stream.h"
#include "levels/collection_reader.h"
#include "levels/file_lines.h"
#include "levels/slc_reader.h"

namespace {

const uint32_t kReadLevelFile = OpenRead | OpenWidePath | ShareRead;
// Enough of a file's start to tell SLC by.
const int64_t kSniffBytes = 1024;

class LevelFiles : public LevelSource {
 public:
  SourceReading Read(const std::string& path, DumpText texts) const override {
    SourceReading reading;
    VFileStream stream;
    if (!stream.Open(path.c_str(), kReadLevelFile)) return reading;
    char start[kSniffBytes];
    const int64_t got = stream.Read(start, kSniffBytes);
    std::unique_ptr<c_SokobanCollection> collection(new c_SokobanCollection);
    if (got > 0 && IsSlcFile(start, static_cast<size_t>(got))) {
      stream.Close();
      auto made = std::make_shared<LevelTexts>();
      LevelTexts* kept = texts == DumpText::kNone ? nullptr : made.get();
      if (!ReadSlcCollection(collection.get(), path.c_str(), kept)) return reading;
      if (kept != nullptr) reading.texts = std::move(made);
    } else {
      // The window still holds the bytes read: going back costs no read.
      stream.Seek(0, 0);
      FileLines lines;
      FileLines* kept = texts == DumpText::kNone ? nullptr : &lines;
      ReadCollection(collection.get(), path.c_str(), &stream, kept);
      stream.Close();
      if (kept != nullptr) {
        reading.texts =
            std::make_shared<const LevelTexts>(TextsOfLevels(lines, *collection, texts));
      }
    }
    reading.opened = true;
    reading.collection = std::move(collection);
    return reading;
  }
};

}  // namespace

const LevelSource& LevelFileSource() {
  static const LevelFiles source;
  return source;
}
