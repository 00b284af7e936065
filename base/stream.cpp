// VStream and VFileStream: a byte stream with its own 64-bit position on a
// file of the platform layer (platform_file.h). Reads go through the
// read-ahead window; reads of the file itself are positioned reads at the
// stream's position, so two streams on one file keep their own positions.
//
// The window only ever holds bytes that were read from the file; it is
// emptied by every write and by Close. A file that grows while it is read
// shows its new bytes as soon as a read reaches past the window; bytes that
// another writer changes inside the window are seen after the next refill.
#include "base/stream.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Line ends are written in blocks of this many CR LF pairs.
const int kLineEndsPerWrite = 32;

platform::Disposition DispositionOf(uint32_t mode) {
  switch (mode & 0x700) {
    case CreateNew:
      return platform::Disposition::CreateNew;
    case CreateAlways:
      return platform::Disposition::CreateAlways;
    case OpenExisting:
      return platform::Disposition::OpenExisting;
    case OpenAlways:
      return platform::Disposition::OpenAlways;
    case TruncateExisting:
      return platform::Disposition::TruncateExisting;
    default:
      break;
  }
  // No disposition given: reading wants the file to be there, writing
  // alone never replaces one, reading and writing takes it as it comes.
  switch (mode & OpenReadWrite) {
    case OpenRead:
      return platform::Disposition::OpenExisting;
    case OpenWrite:
      return platform::Disposition::CreateNew;
    default:
      return platform::Disposition::OpenAlways;
  }
}

platform::Share ShareOf(uint32_t mode) {
  switch (mode & ShareNone) {
    case ShareWrite:
      return platform::Share::Write;
    case ShareRead:
      return platform::Share::Read;
    case ShareNone:
      return platform::Share::None;
    default:
      return platform::Share::All;
  }
}

}  // namespace

bool VStream::WriteLineEnd(int n) {
  static const char kBlock[] =
      "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
      "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
  static_assert(sizeof(kBlock) == 2 * kLineEndsPerWrite + 1, "one block of CR LF pairs");
  while (n > 0) {
    int now = n < kLineEndsPerWrite ? n : kLineEndsPerWrite;
    Write(kBlock, 2 * now);  // a failed write is not reported here
    n -= now;
  }
  return true;
}

VStream::~VStream() {
  if (flags & FlagOwnsReadAhead) free(windowBlock);
}

bool VStream::IsOpen() {
  if (flags & FlagOpened) {
    error = ErrNone;
    return true;
  }
  error = ErrNotOpen;
  return false;
}

VFileStream::~VFileStream() { Close(); }

void VFileStream::RecordSystemError(int code) {
  systemError = static_cast<uint32_t>(code);
  error = code != 0 ? ErrSystem : ErrNone;
}

bool VFileStream::Open(const char* path, uint32_t mode) {
  Close();
  uint32_t access = mode & OpenReadWrite;
  if (access == 0 || (mode & 0x700) > TruncateExisting) {
    error = ErrBadMode;
    return false;
  }
  // The path is UTF-8 with or without OpenWidePath; the platform converts
  // it where it wants 16-bit text.
  platform::OpenRequest request;
  request.read = (access & OpenRead) != 0;
  request.write = (access & OpenWrite) != 0;
  request.share = ShareOf(mode);
  request.disposition = DispositionOf(mode);
  request.nonBlocking = (mode & OpenNonBlocking) != 0;
  int code = 0;
  platform::FileHandle file = platform::OpenFile(path, request, &code);
  if (file == platform::kInvalidFile) {
    RecordSystemError(code);
    return false;
  }
  handle = file;
  flags |= FlagOpened | FlagReadAhead;
  position = 0;
  pointerBehind_ = false;
  EmptyWindow();
  error = ErrNone;
  if (mode & OpenAppend) {
    int64_t end = 0;
    // A file without an end to go to (a pipe) stays at 0.
    if (platform::SetFilePointer(handle, 0, platform::SeekOrigin::End, &end, &code)) {
      position = end;
    } else {
      RecordSystemError(code);
    }
  }
  return true;
}

void VFileStream::Close() {
  if (!HasFile()) return;
  int code = 0;
  platform::CloseFile(handle, &code);
  // The descriptor is gone even when closing reported an error; keeping it
  // would close an unrelated file later.
  handle = platform::kInvalidFile;
  RecordSystemError(code);
  position = 0;
  pointerBehind_ = false;
  EmptyWindow();
}

bool VFileStream::IsOpen() {
  if (Usable()) {
    error = ErrNone;
    return true;
  }
  error = ErrNotOpen;
  return false;
}

int64_t VFileStream::TakeFromWindow(uint8_t* out, int64_t count) {
  const int64_t windowEnd = windowStart + windowFill;
  if (windowFill == 0 || position < windowStart || position >= windowEnd) return 0;
  const int64_t n = count < windowEnd - position ? count : windowEnd - position;
  memcpy(out, windowBlock + (position - windowStart), static_cast<size_t>(n));
  position += n;
  return n;
}

bool VFileStream::HaveWindowBlock() {
  if (!(flags & FlagReadAhead)) return false;
  if (windowBlock != nullptr) return true;
  windowBlock = static_cast<uint8_t*>(malloc(kReadAheadSize));
  if (windowBlock == nullptr) return false;
  windowSize = kReadAheadSize;
  flags |= FlagOwnsReadAhead;
  return true;
}

bool VFileStream::FillWindow(int* code) {
  EmptyWindow();
  int64_t got = 0;
  if (!platform::ReadAt(handle, position, windowBlock, windowSize, &got, code)) return false;
  windowStart = position;
  windowFill = static_cast<uint32_t>(got);
  return true;
}

int64_t VFileStream::Read(void* data, int64_t count) {
  if (!Usable() || count <= 0) return 0;
  if (data == nullptr) {
    error = ErrNullBuffer;
    return 0;
  }
  uint8_t* out = static_cast<uint8_t*>(data);
  int64_t done = TakeFromWindow(out, count);
  while (done < count) {
    int code = 0;
    const int64_t wanted = count - done;
    if (wanted >= kReadAheadSize || !HaveWindowBlock()) {
      // A large request gains nothing from the window: straight into the
      // caller's buffer, which the read fills up to the end of the file.
      int64_t got = 0;
      if (!platform::ReadAt(handle, position, out + done, wanted, &got, &code)) {
        if (done > 0) break;  // hand back what was read; the next call reports
        RecordSystemError(code);
        return 0;
      }
      position += got;
      done += got;
      break;
    }
    if (!FillWindow(&code)) {
      if (done > 0) break;
      RecordSystemError(code);
      return 0;
    }
    done += TakeFromWindow(out + done, wanted);
    // A window filled short of its size reached the end of the file.
    if (windowFill < windowSize) break;
  }
  error = ErrNone;
  if (done > 0) pointerBehind_ = true;
  return done;
}

int64_t VFileStream::Write(const void* data, int64_t count) {
  if (!Usable() || count <= 0) return 0;
  if (data == nullptr) {
    error = ErrNullBuffer;
    return 0;
  }
  EmptyWindow();
  int code = 0;
  if (pointerBehind_) {
    int64_t at = 0;
    if (!platform::SetFilePointer(handle, position, platform::SeekOrigin::Begin, &at, &code)) {
      RecordSystemError(code);
      return 0;
    }
    pointerBehind_ = false;
  }
  int64_t written = 0;
  bool ok = platform::WriteAll(handle, data, count, &written, &code);
  position += written;
  RecordSystemError(ok ? 0 : code);
  return written;
}

int64_t VFileStream::Seek(int64_t offset, int origin) {
  if (!Usable()) return 0;
  int64_t base = 0;
  int code = 0;
  switch (origin) {
    case 0:
      break;
    case 1:
      base = position;
      break;
    case 2:
      if (!platform::GetFileSize(handle, &base, &code)) {
        RecordSystemError(code);
        return position;
      }
      break;
    default:
      error = ErrBadMode;
      return position;
  }
  // base is never negative, so only a positive offset can overflow.
  if (offset > 0 && base > INT64_MAX - offset) {
    RecordSystemError(platform::SystemCode(platform::FileError::Overflow));
    return position;
  }
  int64_t target = base + offset;
  if (target < 0) {
    error = ErrNegativeSeek;
    return position;
  }
  if (windowFill > 0 && target <= windowStart + windowFill) {
    // The window was read from the file at these offsets, so the system
    // would move there without fail: save it the call. Its own pointer is
    // moved by the next write that needs it.
    position = target;
    pointerBehind_ = true;
    error = ErrNone;
    return position;
  }
  int64_t now = 0;
  if (!platform::SetFilePointer(handle, target, platform::SeekOrigin::Begin, &now, &code)) {
    RecordSystemError(code);
    return position;
  }
  position = now;
  pointerBehind_ = false;
  error = ErrNone;
  return position;
}

int64_t VFileStream::GetSize() {
  if (!Usable()) return 0;
  int64_t size = 0;
  int code = 0;
  if (!platform::GetFileSize(handle, &size, &code)) {
    RecordSystemError(code);
    return 0;
  }
  error = ErrNone;
  return size;
}
