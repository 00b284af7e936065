// The file functions of platform_file.h on POSIX file descriptors. Sizes and
// offsets are 64-bit throughout; interrupted calls are retried; descriptors
// are close-on-exec so that nothing we open leaks into a child process.
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif

#include "base/platform_file.h"
#include "base/file_stat_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

// The largest request handed to one read or write call.
const int64_t kMaxTransfer = 1 << 30;

void SetError(int* error, int code) {
  if (error) *error = code;
}

int DispositionFlags(Disposition disposition) {
  switch (disposition) {
    case Disposition::CreateNew:
      return O_CREAT | O_EXCL;
    case Disposition::CreateAlways:
      return O_CREAT | O_TRUNC;
    case Disposition::OpenExisting:
      return 0;
    case Disposition::OpenAlways:
      return O_CREAT;
    case Disposition::TruncateExisting:
      return O_TRUNC;
  }
  return 0;
}

int Whence(SeekOrigin origin) {
  switch (origin) {
    case SeekOrigin::Current:
      return SEEK_CUR;
    case SeekOrigin::End:
      return SEEK_END;
    case SeekOrigin::Begin:
      break;
  }
  return SEEK_SET;
}

}  // namespace

int SystemCode(FileError error) {
  switch (error) {
    case FileError::NotFound:
      return ENOENT;
    case FileError::Exists:
      return EEXIST;
    case FileError::InvalidArgument:
      return EINVAL;
    case FileError::Overflow:
      return EOVERFLOW;
  }
  return EINVAL;
}

FileHandle OpenFile(const char* path, const OpenRequest& request, int* error) {
  FileError why;
  if (RefusedOpen(path, request, &why)) {
    SetError(error, SystemCode(why));
    return kInvalidFile;
  }
  int flags = (request.read && request.write) ? O_RDWR : (request.write ? O_WRONLY : O_RDONLY);
  flags |= DispositionFlags(request.disposition) | O_CLOEXEC;
  if (request.nonBlocking) flags |= O_NONBLOCK;
  int fd;
  do {
    fd = open(path, flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    SetError(error, errno);
    return kInvalidFile;
  }
  // A folder opens for reading on POSIX, but it is not a file to read or
  // write: refuse it here as the callers expect of any open that fails.
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    SetError(error, EISDIR);
    return kInvalidFile;
  }
  // Only the open was not to wait: reads and writes wait as usual.
  if (request.nonBlocking) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  SetError(error, 0);
  return fd;
}

bool CloseFile(FileHandle file, int* error) {
  // Linux releases the descriptor even when close reports an error (EINTR
  // included), so it is never closed a second time.
  if (close(file) != 0 && errno != EINTR) {
    SetError(error, errno);
    return false;
  }
  SetError(error, 0);
  return true;
}

bool ReadAt(FileHandle file, int64_t offset, void* data, int64_t count, int64_t* got,
            int* error) {
  int64_t total = 0;
  char* out = static_cast<char*>(data);
  while (total < count) {
    int64_t ask = count - total < kMaxTransfer ? count - total : kMaxTransfer;
    ssize_t n = pread(file, out + total, static_cast<size_t>(ask), offset + total);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (total > 0) break;  // hand back what was read; the next call reports
      SetError(error, errno);
      if (got) *got = 0;
      return false;
    }
    if (n == 0) break;  // end of the file
    total += n;
  }
  SetError(error, 0);
  if (got) *got = total;
  return true;
}

bool WriteAll(FileHandle file, const void* data, int64_t count, int64_t* written, int* error) {
  int64_t total = 0;
  const char* in = static_cast<const char*>(data);
  while (total < count) {
    int64_t ask = count - total < kMaxTransfer ? count - total : kMaxTransfer;
    ssize_t n = write(file, in + total, static_cast<size_t>(ask));
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, errno);
      if (written) *written = total;
      return false;
    }
    if (n == 0) {  // no progress and no reason given: treat as a full device
      SetError(error, ENOSPC);
      if (written) *written = total;
      return false;
    }
    total += n;
  }
  SetError(error, 0);
  if (written) *written = total;
  return true;
}

bool SetFilePointer(FileHandle file, int64_t offset, SeekOrigin origin, int64_t* result,
                    int* error) {
  off_t to = lseek(file, static_cast<off_t>(offset), Whence(origin));
  if (to < 0) {
    SetError(error, errno);
    return false;
  }
  SetError(error, 0);
  if (result) *result = static_cast<int64_t>(to);
  return true;
}

bool GetFileSize(FileHandle file, int64_t* size, int* error) {
  struct stat st;
  if (fstat(file, &st) != 0) {
    SetError(error, errno);
    return false;
  }
  SetError(error, 0);
  if (size) *size = static_cast<int64_t>(st.st_size);
  return true;
}

FileIdentity IdentityOf(FileHandle file) {
  FileIdentity identity;
  struct stat st;
  if (file != kInvalidFile && fstat(file, &st) == 0) {
    identity.device = static_cast<uint64_t>(st.st_dev);
    identity.inode = static_cast<uint64_t>(st.st_ino);
    identity.size = static_cast<int64_t>(st.st_size);
    identity.modified = ModifiedNanoseconds(st);
    identity.valid = true;
  }
  return identity;
}

bool RenameOver(const char* from, const char* to, int* error) {
  if (rename(from, to) != 0) {
    SetError(error, errno);
    return false;
  }
  SetError(error, 0);
  return true;
}

bool RemoveFile(const char* path, int* error) {
  if (unlink(path) != 0) {
    SetError(error, errno);
    return false;
  }
  SetError(error, 0);
  return true;
}

uint64_t ProcessNumber() { return static_cast<uint64_t>(getpid()); }

}  // namespace platform
