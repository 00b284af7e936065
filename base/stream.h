// The stream classes: VObject (root of the library's classes), VStream (an
// abstract byte stream with its own 64-bit position and error record) and
// VFileStream, a stream on an operating-system file. All file input and
// output of the program goes through VFileStream; line splitting, encodings
// and tabs belong to the line reader, not to the stream.
//
// A file stream reads through a read-ahead window: the line reader asks for
// a few hundred bytes at a time and sets the position back to the start of
// the next line after each line, so reading the file in large blocks and
// serving those requests from memory saves a pair of system calls per line.
// What the callers see (bytes, positions, sizes, results) is the same as if
// every request went to the file.
//
// Operations never throw or print: failures show in their results (false,
// 0 bytes, an unchanged position) and are recorded in error/systemError.
#ifndef SOKOTWIN_BASE_STREAM_H_
#define SOKOTWIN_BASE_STREAM_H_

#include <cstdint>

#include "base/platform_file.h"

class VObject {
 public:
  virtual ~VObject() = default;
};

// Open mode word: one choice from each group, or-ed together.
enum OpenMode : uint32_t {
  // access
  OpenRead = 0x1,
  OpenWrite = 0x2,
  OpenReadWrite = 0x3,
  // the path is UTF-8 (it is with or without this bit: POSIX takes the
  // bytes as they are, Windows converts them with Utf8ToUtf16)
  OpenWidePath = 0x8,
  // sharing (enforced on Windows; no meaning on POSIX: accepted and ignored)
  ShareAll = 0x00,
  ShareWrite = 0x10,
  ShareRead = 0x20,
  ShareNone = 0x30,
  // disposition
  CreateNew = 0x100,         // fails when the file exists
  CreateAlways = 0x200,      // creates or truncates
  OpenExisting = 0x300,      // fails when the file does not exist
  OpenAlways = 0x400,        // opens or creates
  TruncateExisting = 0x500,  // truncates; fails when the file does not exist
  // after opening, position at the end of the file
  OpenAppend = 0x800,
  // open without waiting on a FIFO or device (platform::OpenFile's
  // nonBlocking); used for a named dump file that may be one
  OpenNonBlocking = 0x1000,
};

// Error kinds kept in VStream::error.
enum StreamError : int32_t {
  ErrNone = 0,
  ErrSystem = 1,  // systemError holds the system's code (errno)
  ErrNotOpen = 3,
  ErrNegativeSeek = 8,
  ErrNullBuffer = 1001,
  ErrBadMode = 1002,
};

// Bits of VStream::flags.
enum StreamFlag : uint32_t {
  FlagReadAhead = 0x80,
  FlagOwnsReadAhead = 0x100,
  FlagOpened = 0x40000000,
};

class VStream : public VObject {
 public:
  // Frees the read-ahead block when the stream allocated it.
  ~VStream() override;

  virtual int64_t Read(void* data, int64_t count) = 0;
  virtual int64_t Write(const void* data, int64_t count) = 0;
  // origin 0: from the start; 1: from the current position; 2: from the end.
  virtual int64_t Seek(int64_t offset, int origin) = 0;
  virtual int64_t GetSize() = 0;
  virtual int64_t GetPosition() { return position; }
  virtual bool AtEnd() { return GetPosition() >= GetSize(); }
  virtual void Close() = 0;
  // Writes n times CR LF through Write; always true.
  virtual bool WriteLineEnd(int n);
  virtual uint32_t GetFlags() { return flags; }
  // True when the stream was opened; otherwise error = ErrNotOpen.
  virtual bool IsOpen();

  uint32_t flags = 0;
  int32_t error = 0;
  uint32_t systemError = 0;
  int64_t position = 0;
  // The read-ahead window: the file's bytes windowStart up to
  // windowStart + windowFill, held in windowBlock of windowSize bytes. The
  // block is allocated on the first read that needs it (FlagOwnsReadAhead
  // then says the stream frees it) and kept for the next file.
  int64_t windowStart = 0;
  uint32_t windowFill = 0;
  uint32_t windowSize = 0;
  uint8_t* windowBlock = nullptr;
};

class VFileStream : public VStream {
 public:
  VFileStream() = default;
  ~VFileStream() override;
  VFileStream(const VFileStream&) = delete;
  VFileStream& operator=(const VFileStream&) = delete;

  // Opens path (UTF-8) with an OpenMode word; closes any file held first.
  bool Open(const char* path, uint32_t mode);
  void Close() override;
  // Reads up to count bytes at the stream position; returns the bytes read
  // (fewer at the end of the file, 0 on failure). Served from the window
  // where it holds them; the file is read a window's size at a time, and
  // requests of a window's size or more go to the caller's buffer directly.
  int64_t Read(void* data, int64_t count) override;
  // Writes at the stream position; returns the bytes written (after a
  // failure part way, the part that reached the file). Empties the window.
  int64_t Write(const void* data, int64_t count) override;
  // A target below 0 sets ErrNegativeSeek, an unknown origin ErrBadMode;
  // both leave the position as it was. Returns the position. A target that
  // the window shows to lie within the file only moves the position.
  int64_t Seek(int64_t offset, int origin) override;
  // The file's full 64-bit size; 0 without a file.
  int64_t GetSize() override;
  // True when the stream was opened and still holds its file: the opened
  // flag outlives Close, so a failed reopen must not pass for an open file.
  bool IsOpen() override;
  // True while a file is held.
  bool HasFile() const { return handle != platform::kInvalidFile; }

  platform::FileHandle handle = platform::kInvalidFile;

  // Size of the read-ahead block.
  static constexpr uint32_t kReadAheadSize = 64 * 1024;

 private:
  // Opened and still holding its file: what every operation needs. Unlike
  // IsOpen, leaves error alone.
  bool Usable() const { return (flags & FlagOpened) && HasFile(); }
  void RecordSystemError(int code);
  // Copies what the window holds at the position (up to count bytes) and
  // moves the position past it; the bytes copied.
  int64_t TakeFromWindow(uint8_t* out, int64_t count);
  // Makes sure the read-ahead block exists; false when the stream may not
  // or cannot have one.
  bool HaveWindowBlock();
  // Refills the window with the file's bytes at the position.
  bool FillWindow(int* code);
  void EmptyWindow() {
    windowStart = 0;
    windowFill = 0;
  }
  // Reads leave the system's file pointer where it was; a Write after them
  // first moves it to the stream position.
  bool pointerBehind_ = false;
};

#endif  // SOKOTWIN_BASE_STREAM_H_
