// The file functions of platform_file.h on Windows handles: CreateFileW on
// the UTF-8 path converted with Utf8ToUtf16, with the access, share mode and
// disposition asked for; ReadFile and WriteFile after SetFilePointerEx;
// GetFileSizeEx for full 64-bit sizes; GetLastError for the error codes;
// the volume serial number and file index for a file's identity.
#include "base/platform_file.h"

#include <windows.h>

#include <string>

#include "base/vstring.h"

namespace platform {
namespace {

// The largest request handed to one ReadFile or WriteFile call.
const int64_t kMaxTransfer = 1 << 30;

// FileHandle holds the HANDLE as an integer; this turns it back for the system calls.
HANDLE AsHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

void SetError(int* error, DWORD code) {
  if (error) *error = static_cast<int>(code);
}

// The last error, never 0 after a failure.
DWORD LastError() {
  // The header promises a nonzero code on failure, so a 0 from GetLastError becomes
  // ERROR_GEN_FAILURE.
  DWORD code = GetLastError();
  return code != 0 ? code : ERROR_GEN_FAILURE;
}

// Only AllAndRename adds FILE_SHARE_DELETE, which lets others rename over or remove the file while
// it is open. All shares reading and writing only.
DWORD ShareMode(Share share) {
  switch (share) {
    case Share::Write:
      return FILE_SHARE_WRITE;
    case Share::Read:
      return FILE_SHARE_READ;
    case Share::None:
      return 0;
    case Share::AllAndRename:
      return FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    case Share::All:
      break;
  }
  return FILE_SHARE_READ | FILE_SHARE_WRITE;
}

// OpenExisting, and any value outside the enum, falls through to OPEN_EXISTING.
DWORD CreationDisposition(Disposition disposition) {
  switch (disposition) {
    case Disposition::CreateNew:
      return CREATE_NEW;
    case Disposition::CreateAlways:
      return CREATE_ALWAYS;
    case Disposition::OpenAlways:
      return OPEN_ALWAYS;
    case Disposition::TruncateExisting:
      return TRUNCATE_EXISTING;
    case Disposition::OpenExisting:
      break;
  }
  return OPEN_EXISTING;
}

DWORD MoveMethod(SeekOrigin origin) {
  switch (origin) {
    case SeekOrigin::Current:
      return FILE_CURRENT;
    case SeekOrigin::End:
      return FILE_END;
    case SeekOrigin::Begin:
      break;
  }
  return FILE_BEGIN;
}

// Shared by SetFilePointer and ReadAt. SetFilePointerEx takes a signed 64-bit distance, and result
// may be null.
bool MoveTo(FileHandle file, int64_t offset, DWORD method, int64_t* result, int* error) {
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  LARGE_INTEGER now;
  if (!SetFilePointerEx(AsHandle(file), distance, &now, method)) {
    SetError(error, LastError());
    return false;
  }
  SetError(error, 0);
  if (result) *result = now.QuadPart;
  return true;
}

}  // namespace

int SystemCode(FileError error) {
  switch (error) {
    case FileError::NotFound:
      return ERROR_FILE_NOT_FOUND;
    case FileError::Exists:
      return ERROR_FILE_EXISTS;
    case FileError::InvalidArgument:
      return ERROR_INVALID_PARAMETER;
    case FileError::Overflow:
      return ERROR_ARITHMETIC_OVERFLOW;
  }
  return ERROR_INVALID_PARAMETER;
}

FileHandle OpenFile(const char* path, const OpenRequest& request, int* error) {
  FileError why;
  // The refusal comes before the conversion, so a null or empty path never reaches Utf8ToUtf16.
  if (RefusedOpen(path, request, &why)) {
    SetError(error, static_cast<DWORD>(SystemCode(why)));
    return kInvalidFile;
  }
  std::u16string wide;
  Utf8ToUtf16(path, &wide);
  // RefusedOpen has already ensured that at least one of read and write is asked for, so access is
  // never 0 here.
  DWORD access = (request.read ? GENERIC_READ : 0) | (request.write ? GENERIC_WRITE : 0);
  // request.nonBlocking is not used on Windows. The null security attributes leave the handle
  // uninheritable by child processes.
  HANDLE file = CreateFileW(reinterpret_cast<LPCWSTR>(wide.c_str()), access,
                            ShareMode(request.share), nullptr,
                            CreationDisposition(request.disposition), FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    SetError(error, LastError());
    return kInvalidFile;
  }
  SetError(error, 0);
  // INVALID_HANDLE_VALUE already returned above, so a handle given back never equals kInvalidFile
  // (-1).
  return reinterpret_cast<FileHandle>(file);
}

bool CloseFile(FileHandle file, int* error) {
  if (!CloseHandle(AsHandle(file))) {
    SetError(error, LastError());
    return false;
  }
  SetError(error, 0);
  return true;
}

bool ReadAt(FileHandle file, int64_t offset, void* data, int64_t count, int64_t* got,
            int* error) {
  // *got is set to 0 first, so a failed seek reports nothing read.
  if (got) *got = 0;
  // This moves the handle's file pointer, unlike pread on POSIX. After a read, the pointer sits
  // past the bytes read, and WriteAll writes from there.
  if (!MoveTo(file, offset, FILE_BEGIN, nullptr, error)) return false;
  int64_t total = 0;
  char* out = static_cast<char*>(data);
  while (total < count) {
    // Each call asks for at most 1 GiB, which fits a DWORD. A 3 GiB request takes three calls.
    int64_t ask = count - total < kMaxTransfer ? count - total : kMaxTransfer;
    DWORD n = 0;
    if (!ReadFile(AsHandle(file), out + total, static_cast<DWORD>(ask), &n, nullptr)) {
      DWORD code = LastError();
      // A pipe whose writer has closed ends the read like end of file, returning the total so far
      // with success.
      if (code == ERROR_HANDLE_EOF || code == ERROR_BROKEN_PIPE) break;  // the end
      // A partial read is handed back as success; the error shows again on the next call.
      if (total > 0) break;  // hand back what was read; the next call reports
      SetError(error, code);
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
    DWORD n = 0;
    if (!WriteFile(AsHandle(file), in + total, static_cast<DWORD>(ask), &n, nullptr)) {
      SetError(error, LastError());
      if (written) *written = total;
      return false;
    }
    // Without this case, a WriteFile that succeeds with 0 bytes would loop forever.
    if (n == 0) {  // no progress and no reason given: treat as a full disk
      SetError(error, ERROR_DISK_FULL);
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
  return MoveTo(file, offset, MoveMethod(origin), result, error);
}

bool GetFileSize(FileHandle file, int64_t* size, int* error) {
  LARGE_INTEGER bytes;
  if (!GetFileSizeEx(AsHandle(file), &bytes)) {
    SetError(error, LastError());
    return false;
  }
  SetError(error, 0);
  if (size) *size = bytes.QuadPart;
  return true;
}

FileIdentity IdentityOf(FileHandle file) {
  FileIdentity identity;
  BY_HANDLE_FILE_INFORMATION info;
  // An invalid handle skips the system call, and valid stays false, so operator== never matches
  // this identity.
  if (file != kInvalidFile && GetFileInformationByHandle(AsHandle(file), &info)) {
    identity.device = info.dwVolumeSerialNumber;
    // The file index is built from its two halves: high 1 and low 2 give 0x100000002.
    identity.inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.size = static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) |
                                         info.nFileSizeLow);
    // The FILETIME halves give 100-nanosecond ticks since 1601, not the POSIX nanoseconds since
    // 1970.
    identity.modified =
        static_cast<int64_t>((static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                             info.ftLastWriteTime.dwLowDateTime);
    identity.valid = true;
  }
  return identity;
}

bool RenameOver(const char* from, const char* to, int* error) {
  std::u16string wideFrom, wideTo;
  Utf8ToUtf16(from, &wideFrom);
  Utf8ToUtf16(to, &wideTo);
  // MOVEFILE_WRITE_THROUGH makes the call return only once the move has been flushed to disk.
  if (!MoveFileExW(reinterpret_cast<LPCWSTR>(wideFrom.c_str()),
                   reinterpret_cast<LPCWSTR>(wideTo.c_str()),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    SetError(error, LastError());
    return false;
  }
  SetError(error, 0);
  return true;
}

bool RemoveFile(const char* path, int* error) {
  std::u16string wide;
  Utf8ToUtf16(path, &wide);
  if (!DeleteFileW(reinterpret_cast<LPCWSTR>(wide.c_str()))) {
    SetError(error, LastError());
    return false;
  }
  SetError(error, 0);
  return true;
}

uint64_t ProcessNumber() { return GetCurrentProcessId(); }

}  // namespace platform
