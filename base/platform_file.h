// The file functions the stream classes need from the operating system:
// open by path with an access and a disposition, close, read and write at a
// 64-bit offset, size and identity. Each function gives the system's error
// code through *error on failure (never 0 then). One implementation per
// platform (platform_file_posix.cpp); nothing else in the program calls the
// system's file functions directly, and callers see no system constants:
// error codes are compared with SystemCode, origins are SeekOrigin.
#ifndef SOKOTWIN_BASE_PLATFORM_FILE_H_
#define SOKOTWIN_BASE_PLATFORM_FILE_H_

#include <cstdint>

namespace platform {

#ifdef _WIN32
// A HANDLE held as an integer, so that the invalid value can be a constant
// (INVALID_HANDLE_VALUE is -1).
using FileHandle = intptr_t;
constexpr FileHandle kInvalidFile = -1;
#else
// A file descriptor.
using FileHandle = int;
constexpr FileHandle kInvalidFile = -1;
#endif

// Where SetFilePointer counts the offset from.
enum class SeekOrigin { Begin, Current, End };

// The system error codes that the program and its tests need to name.
enum class FileError { NotFound, Exists, InvalidArgument, Overflow };
// The code the system gives for error on this platform.
int SystemCode(FileError error);

enum class Disposition { CreateNew, CreateAlways, OpenExisting, OpenAlways, TruncateExisting };

// What others may do with the file while it is open: Windows enforces it
// (a refused share is an open that fails); POSIX has no such thing.
// AllAndRename: All, and the file may be renamed over or removed while it
// is open (what a file read by several runs and replaced by each needs).
enum class Share { All, Write, Read, None, AllAndRename };

// How a file is opened; path is UTF-8.
struct OpenRequest {
  bool read = false;
  bool write = false;
  Share share = Share::All;
  Disposition disposition = Disposition::OpenExisting;
  // POSIX: open without waiting on a FIFO or device (so that opening a FIFO
  // nobody reads fails at once); once open, reads and writes wait as
  // usual. Windows has nothing that waits; it is ignored there.
  bool nonBlocking = false;
};

// New files get mode 0666 less the umask on POSIX, the normal attribute on
// Windows.
FileHandle OpenFile(const char* path, const OpenRequest& request, int* error);

// What OpenFile refuses on every platform before asking the system: no
// path (NotFound), no access, or truncating without write access
// (InvalidArgument; POSIX leaves that outcome open and Linux would empty a
// file that was only meant to be read). False when the request may go on.
bool RefusedOpen(const char* path, const OpenRequest& request, FileError* why);
bool CloseFile(FileHandle file, int* error);
// Reads up to count bytes at offset; *got receives the count read.
bool ReadAt(FileHandle file, int64_t offset, void* data, int64_t count, int64_t* got, int* error);
// Writes at the file's current pointer.
bool WriteAll(FileHandle file, const void* data, int64_t count, int64_t* written, int* error);
// Moves the file pointer; *result receives the new offset.
bool SetFilePointer(FileHandle file, int64_t offset, SeekOrigin origin, int64_t* result,
                    int* error);
bool GetFileSize(FileHandle file, int64_t* size, int* error);

// Identity of a file, to recognise the same file under another name, and
// its size and last modification, to tell whether it changed since it was
// last looked at. Only device and inode make the identity: a file keeps it
// while it is written to.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  // POSIX: nanoseconds since 1970; Windows: 100-nanosecond ticks since 1601.
  int64_t modified = 0;
  bool valid = false;
  bool operator==(const FileIdentity& o) const {
    return valid && o.valid && device == o.device && inode == o.inode;
  }
};
FileIdentity IdentityOf(FileHandle file);

// Gives the file at from (UTF-8) the name to, in place of any file of that
// name: at once, so that others see either the old file or the new one
// whole (POSIX rename; Windows MoveFileExW replacing, which fails while the
// old file is open without delete sharing).
bool RenameOver(const char* from, const char* to, int* error);
// Removes the file at path (UTF-8).
bool RemoveFile(const char* path, int* error);
// The running program's process id: no other running program has it.
uint64_t ProcessNumber();

}  // namespace platform

#endif  // SOKOTWIN_BASE_PLATFORM_FILE_H_
