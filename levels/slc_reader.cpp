// The SLC reader (see slc_reader.h): the XML reader's events made into the
// levels of a collection, one <Level> at a time; nothing of the file is
// kept but the level being read.
#include "levels/slc_reader.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/xml_reader.h"
#include "levels/level_builder.h"
#include "levels/run_length.h"

namespace {

// The elements the reader looks into; everything else is passed over.
enum class Element : uint8_t { kOther, kRoot, kTitle, kCollection, kLevel, kRow };

// The text of one element is cut here: a row this long already gives a
// level too large to hold, and a hostile file cannot make it longer.
const size_t kMaxText = kMaxRunLengthBytes + 1;

bool Is(const char* name, const char* wanted) { return strcmp(name, wanted) == 0; }

const char* Attribute(const XmlAttribute* attributes, size_t count, const char* name) {
  for (size_t k = 0; k < count; ++k) {
    if (Is(attributes[k].name, name)) return attributes[k].value;
  }
  return "";
}

class SlcHandler : public XmlHandler {
 public:
  SlcHandler(c_SokobanCollection* collection, LevelTexts* texts)
      : collection_(collection), texts_(texts) {}

  void StartElement(const char* name, const XmlAttribute* attributes, size_t count,
                    int64_t line) override {
    const Element parent = open_.empty() ? Element::kOther : open_.back();
    Element element = Element::kOther;
    if (open_.empty() && Is(name, "SokobanLevels")) {
      element = Element::kRoot;
    } else if (parent == Element::kRoot && Is(name, "Title")) {
      element = Element::kTitle;
      text_.clear();
    } else if (parent == Element::kRoot && Is(name, "LevelCollection")) {
      element = Element::kCollection;
      collection_->author.Assign(Attribute(attributes, count, "Copyright"));
    } else if (parent == Element::kCollection && Is(name, "Level")) {
      element = Element::kLevel;
      BeginLevel(attributes, count, line);
    } else if (parent == Element::kLevel && Is(name, "L")) {
      element = Element::kRow;
      text_.clear();
      if (firstRowLine_ == 0) firstRowLine_ = line;
      lastRowLine_ = line;
    }
    open_.push_back(element);
  }

  void EndElement(const char*) override {
    const Element element = open_.back();
    open_.pop_back();
    if (element == Element::kTitle) {
      collection_->title.Assign(text_.data(), static_cast<int>(text_.size()));
    } else if (element == Element::kRow) {
      AddRows();
    } else if (element == Element::kLevel) {
      EndLevel();
    }
  }

  void Text(const char* text, size_t length) override {
    if (open_.empty()) return;
    const Element element = open_.back();
    if (element != Element::kTitle && element != Element::kRow) return;
    if (length > kMaxText - text_.size()) length = kMaxText - text_.size();
    text_.append(text, length);
  }

 private:
  void BeginLevel(const XmlAttribute* attributes, size_t count, int64_t line) {
    id_ = Attribute(attributes, count, "Id");
    author_ = Attribute(attributes, count, "Copyright");
    levelLine_ = line;
    firstRowLine_ = 0;
    lastRowLine_ = 0;
    rows_.clear();
  }

  // The rows of the <L> just ended: its lines, each as a row or, when it is
  // run-length text, as the rows it decodes to.
  void AddRows() {
    size_t start = 0;
    while (start <= text_.size()) {
      size_t end = text_.find_first_of("\r\n", start);
      if (end == std::string::npos) end = text_.size();
      const char* line = text_.data() + start;
      const size_t length = end - start;
      if (DecodeRunLength(line, length, &decoded_)) {
        rows_.insert(rows_.end(), decoded_.begin(), decoded_.end());
      } else {
        rows_.emplace_back(line, length);
      }
      if (end == text_.size()) break;
      start = end + 1 + (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n');
    }
  }

  void EndLevel() {
    std::vector<VString> rows;
    rows.reserve(rows_.size());
    for (const std::string& row : rows_) rows.emplace_back(row.data(), static_cast<int>(row.size()));
    const int number = static_cast<int>(collection_->levels.Count()) + 1;
    c_SokobanLevel* level = BuildLevel(rows.data(), rows.size(), number);
    if (level == nullptr) {
      // A level without rows is a level all the same: one without a man.
      level = new c_SokobanLevel;
      level->number = number;
      level->manPos = -1;
    }
    level->firstLine = static_cast<int32_t>(firstRowLine_ != 0 ? firstRowLine_ : levelLine_);
    level->lastLine = static_cast<int32_t>(lastRowLine_ != 0 ? lastRowLine_ : levelLine_);
    level->title.Assign(id_.c_str());
    if (author_.empty()) {
      level->author = collection_->author;
    } else {
      level->author.Assign(author_.c_str());
    }
    if (!collection_->levels.Add(level)) {
      delete level;
      return;
    }
    if (texts_ != nullptr) texts_->push_back(DumpTextOf(*level));
  }

  // The level as text that reads back the same: its rows, its title and
  // its author.
  std::string DumpTextOf(const c_SokobanLevel& level) const {
    std::string text;
    for (const std::string& row : rows_) text += row + "\n";
    if (!level.title.IsEmpty()) {
      text += "Title: " + std::string(level.title.Text(), level.title.Length()) + "\n";
    }
    if (!level.author.IsEmpty()) {
      text += "Author: " + std::string(level.author.Text(), level.author.Length()) + "\n";
    }
    return text;
  }

  c_SokobanCollection* collection_;
  LevelTexts* texts_;
  std::vector<Element> open_;  // the elements open now, outermost first
  std::string text_;           // the text of the open <Title> or <L>
  // The level being read.
  std::string id_;
  std::string author_;
  int64_t levelLine_ = 0;
  int64_t firstRowLine_ = 0;
  int64_t lastRowLine_ = 0;
  std::vector<std::string> rows_;
  std::vector<std::string> decoded_;
};

// The byte-order mark at the start, if any: its length and whether the
// text is UTF-16 (and then which byte of a unit holds the character).
struct Start {
  size_t skip = 0;
  size_t step = 1;
  size_t low = 0;
};

Start StartOf(const char* bytes, size_t count) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  if (count >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return Start{3, 1, 0};
  if (count >= 2 && b[0] == 0xFF && b[1] == 0xFE) return Start{2, 2, 0};
  if (count >= 2 && b[0] == 0xFE && b[1] == 0xFF) return Start{2, 2, 1};
  return Start();
}

}  // namespace

bool IsSlcFile(const char* bytes, size_t count) {
  const Start start = StartOf(bytes, count);
  // The ASCII characters of the text, one per unit.
  std::string text;
  for (size_t k = start.skip; k + start.step <= count && text.size() < 64; k += start.step) {
    const char c = bytes[k + start.low];
    if (start.step == 2 && bytes[k + 1 - start.low] != 0) break;  // not ASCII
    if (text.empty() && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) continue;
    text += c;
  }
  return text.compare(0, 5, "<?xml") == 0 || text.compare(0, 14, "<SokobanLevels") == 0;
}

bool ReadSlcCollection(c_SokobanCollection* collection, const char* path, LevelTexts* texts) {
  collection->path.Assign(path);
  collection->format = FileFormat::kSlc;
  SlcHandler handler(collection, texts);
  XmlProblem error;
  switch (ReadXmlFile(path, &handler, &error)) {
    case XmlOutcome::kCannotOpen:
      return false;
    case XmlOutcome::kMalformed: {
      const std::string message = "XML error at line " + std::to_string(error.line) +
                                  ", column " + std::to_string(error.column) + ": " +
                                  error.message;
      collection->readError.Assign(message.c_str());
      break;
    }
    case XmlOutcome::kRead:
      break;
  }
  return true;
}
