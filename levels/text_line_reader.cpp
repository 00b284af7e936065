// ReadTextLine: one line of a level file per call (see text_line_reader.h).
//
// The line is gathered from fills of a 256-byte buffer read at the stream's
// position. Bytes that cannot be judged yet at the end of a fill (a CR whose
// LF may follow, a 16-bit unit too near the end) are carried to the front of
// the buffer and read again with the next fill. When the line is done, the
// stream is set to the first byte of the next line: the parser and the dump
// writer both rely on that to number lines alike and to stop after any line.
//
// The file's size is taken as the caller last knew it. Only a line that
// reaches that end asks the file again before it is judged (the file may
// have grown since): a fill counts as the last of the data only when the
// size it ends at was asked for during this line.
#include "levels/text_line_reader.h"

#include <cstring>

namespace {

const uint32_t kBufferSize = 256;
// Control characters: codes 0-6, 11 and 14-31 (tab, LF, CR, 7, 8 and 12
// are not). Twelve of them in one line make it binary.
const int kBinaryControls = 12;

constexpr bool IsControl(uint32_t c) { return c <= 6 || c == 11 || (c >= 14 && c <= 31); }

bool IsHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }

// The bytes a one-byte line scan must stop at: LF, CR and the control
// characters. All others only pass into the line.
struct StopByteTable {
  constexpr StopByteTable() : stop() {
    for (uint32_t c = 0; c < 32; ++c) stop[c] = c == '\n' || c == '\r' || IsControl(c);
  }
  bool stop[256];
};
constexpr StopByteTable kStopBytes;

// The first position from pos on (at most end) that holds a stop byte.
// Stop bytes are all below 32: eight bytes of which none is are passed over
// at once.
uint32_t SkipPlainBytes(const uint8_t* bytes, uint32_t pos, uint32_t end) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  for (; pos + 8 <= end; pos += 8) {
    uint64_t word;
    memcpy(&word, bytes + pos, 8);
    if (((word - 32 * kOnes) & ~word & (0x80 * kOnes)) != 0) break;  // a byte below 32
  }
  while (pos < end && !kStopBytes.stop[bytes[pos]]) ++pos;
  return pos;
}

// Empties the line, keeping its block for reuse when nobody shares it.
void ClearLine(VString* line) {
  if (line->References() == 1 && line->Capacity() > 0) {
    line->SetSize(1);
    line->MutableText()[0] = 0;
  } else {
    line->Release();
  }
}

// Sets the encoding from the file's first bytes; returns the mark's length.
uint32_t DetectEncoding(const uint8_t* data, uint32_t filled, TextEncoding* state) {
  if (filled >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
    *state = Utf8;
    return 3;
  }
  if (filled >= 2 && data[0] == 0xFE && data[1] == 0xFF) {
    *state = Utf16BE;
    return 2;
  }
  if (filled >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    *state = Utf16LE;
    return 2;
  }
  *state = Bytes;
  return 0;
}

// One call's work: the buffer, what has been consumed and what was seen.
class LineScanner {
 public:
  // sizeAsked: the size handed to Run was asked for just now.
  LineScanner(TextEncoding* state, VFileStream* stream, VString* line, uint32_t* controlMask,
              bool sizeAsked)
      : state_(state),
        stream_(stream),
        line_(line),
        controlMask_(controlMask),
        sizeAsked_(sizeAsked) {}

  // Reads the line of a stream whose size is *size as last known (updated
  // when the line reaches it); returns the end-of-line length (0 at the end
  // of the data) and leaves consumed() at the bytes before the line end.
  uint32_t Run(int64_t* size);
  int64_t consumed() const { return consumed_; }
  bool binary() const { return binary_; }

 private:
  bool Wide() const { return *state_ == Utf16BE || *state_ == Utf16LE; }
  uint32_t UnitSize() const { return Wide() ? 2 : 1; }
  uint32_t CharAt(uint32_t i) const {
    if (*state_ == Utf16BE) return static_cast<uint32_t>(buffer_[i] << 8 | buffer_[i + 1]);
    if (*state_ == Utf16LE) return static_cast<uint32_t>(buffer_[i] | buffer_[i + 1] << 8);
    return buffer_[i];
  }
  bool Fill(int64_t* size, bool* last);
  // Scans the buffer from start; true when the line ended (*eol set).
  bool Scan(uint32_t start, bool last, uint32_t* eol);
  void CountControl(uint32_t c);
  void AppendText(uint32_t from, uint32_t to);

  TextEncoding* state_;
  VFileStream* stream_;
  VString* line_;
  uint32_t* controlMask_;
  uint8_t buffer_[kBufferSize];
  uint32_t carried_ = 0;  // bytes at the front of the buffer from the last fill
  uint32_t filled_ = 0;   // bytes in the buffer
  int64_t consumed_ = 0;
  int controls_ = 0;
  bool binary_ = false;
  bool sizeAsked_;
};

// Reads behind the carried bytes. False when there is nothing to scan.
bool LineScanner::Fill(int64_t* size, bool* last) {
  int64_t remaining = *size - stream_->GetPosition();
  if (remaining <= 0 && !sizeAsked_) {
    // The end known so far: the file may have grown since.
    *size = stream_->GetSize();
    sizeAsked_ = true;
    remaining = *size - stream_->GetPosition();
  }
  filled_ = carried_;
  if (remaining <= 0) {
    // Only a file that shrank while being read leaves bytes carried here:
    // scan them as the last of the data rather than lose them.
    *last = true;
    return carried_ > 0;
  }
  int64_t want = kBufferSize - carried_;
  if (want > remaining) want = remaining;
  int64_t got = stream_->Read(buffer_ + carried_, want);
  if (got < 0) got = 0;
  filled_ += static_cast<uint32_t>(got);
  *last = (sizeAsked_ && carried_ + remaining <= kBufferSize) || got == 0;
  return filled_ > 0;
}

void LineScanner::CountControl(uint32_t c) {
  if (!IsControl(c)) return;
  *controlMask_ |= 1u << c;
  if (++controls_ >= kBinaryControls) binary_ = true;
}

void LineScanner::AppendText(uint32_t from, uint32_t to) {
  if (binary_ || to <= from) return;
  if (!Wide()) {
    const char* text = reinterpret_cast<const char*>(buffer_ + from);
    // The first piece of a line (most often the whole line) is copied over
    // the emptied line, into the block it keeps.
    if (line_->Length() == 0) {
      line_->Assign(text, static_cast<int>(to - from));
    } else {
      line_->Append(text, static_cast<int>(to - from));
    }
    return;
  }
  uint16_t units[kBufferSize / 2];
  uint32_t count = 0;
  for (uint32_t i = from; i + 1 < to; i += 2) units[count++] = static_cast<uint16_t>(CharAt(i));
  if (count == 0) return;
  VString piece;
  piece.AssignUtf16(units, count, 0);  // units are in host order already
  line_->Append(piece);
}

bool LineScanner::Scan(uint32_t start, bool last, uint32_t* eol) {
  const uint32_t unit = UnitSize();
  uint32_t pos = start;
  uint32_t textEnd = filled_;  // end of the line's text in this buffer
  uint32_t stop = filled_;     // bytes from here on are carried to the next fill
  bool ended = false;
  while (pos < filled_) {
    if (unit == 1) {
      pos = SkipPlainBytes(buffer_, pos, filled_);
      if (pos == filled_) break;
    }
    uint32_t left = filled_ - pos;
    if (left < unit) {
      if (!last) {
        textEnd = stop = pos;
      } else {
        textEnd = pos;  // an odd last byte: consumed, no character
      }
      break;
    }
    uint32_t c = CharAt(pos);
    if (c == '\n') {
      textEnd = pos;
      *eol = unit;
      ended = true;
      break;
    }
    if (c == '\r') {
      if (left - unit < 4 && !last) {
        textEnd = stop = pos;
        break;
      }
      bool lf = left >= 2 * unit && CharAt(pos + unit) == '\n';
      textEnd = pos;
      *eol = lf ? 2 * unit : unit;
      ended = true;
      break;
    }
    if (unit == 2 && left < 5 && !last) {
      textEnd = stop = pos;
      break;
    }
    CountControl(c);
    pos += unit;
  }
  // A high surrogate at the end of a piece waits for its low half, which
  // the next fill brings: converted apart, both would become U+FFFD.
  if (!ended && unit == 2 && stop < filled_ && stop >= start + 2 &&
      IsHighSurrogate(CharAt(stop - 2))) {
    stop -= 2;
    textEnd = stop;
  }
  AppendText(start, textEnd);
  if (ended) {
    consumed_ += textEnd - start;
    return true;
  }
  consumed_ += stop - start;
  carried_ = filled_ - stop;
  memmove(buffer_, buffer_ + stop, carried_);
  return false;
}

uint32_t LineScanner::Run(int64_t* size) {
  for (;;) {
    bool last = false;
    if (!Fill(size, &last)) return 0;
    uint32_t start = 0;
    if (*state_ == Undecided) {
      start = DetectEncoding(buffer_, filled_, state_);
      consumed_ += start;
    }
    uint32_t eol = 0;
    if (Scan(start, last, &eol)) return eol;
    if (last) return 0;
  }
}

// Each tab becomes the blanks up to the next multiple of 8.
void ExpandTabs(VString* line) {
  uint32_t i = 0;
  for (;;) {
    uint32_t length = line->Length();
    if (i >= length) return;
    const char* text = line->Text();
    const void* tab = memchr(text + i, '\t', length - i);
    if (tab == nullptr) return;
    i = static_cast<uint32_t>(static_cast<const char*>(tab) - text);
    uint32_t blanks = 8 - i % 8;
    i += line->ExpandToBlanks(i, blanks) ? blanks : 1;
  }
}

// Reads one line with the size known in *knownSize; sizeAsked: that size
// was asked for just now.
bool ReadLine(TextEncoding* state, VFileStream* stream, int64_t* knownSize, bool sizeAsked,
              VString* line, uint32_t* controlMask) {
  *controlMask = 0;
  ClearLine(line);
  const int64_t start = stream->GetPosition();
  LineScanner scanner(state, stream, line, controlMask, sizeAsked);
  uint32_t eol = scanner.Run(knownSize);
  int64_t next = start + scanner.consumed() + eol;
  if (next == start) {
    // Nothing could be read although the size promised more (a file cut
    // short under us, or something that is no plain file): end the file
    // here, so that no caller reads the same position for ever.
    *knownSize = stream->GetSize();
    if (*knownSize > next) next = *knownSize;
  }
  stream->Seek(next, 0);
  if (stream->GetPosition() != next) stream->position = next;
  if (scanner.binary()) return true;
  ExpandTabs(line);
  return false;
}

}  // namespace

bool ReadTextLine(TextEncoding* state, VFileStream* stream, VString* line,
                  uint32_t* controlMask) {
  int64_t size = stream->GetSize();
  return ReadLine(state, stream, &size, true, line, controlMask);
}

bool ReadTextLine(TextEncoding* state, VFileStream* stream, int64_t* knownSize, VString* line,
                  uint32_t* controlMask) {
  return ReadLine(state, stream, knownSize, false, line, controlMask);
}

bool AtEndOfFile(VFileStream* stream, int64_t* knownSize) {
  if (stream->GetPosition() < *knownSize) return false;
  *knownSize = stream->GetSize();
  return stream->GetPosition() >= *knownSize;
}
