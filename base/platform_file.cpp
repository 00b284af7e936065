// The part of the file functions that is the same on every platform (see
// platform_file.h).
#include "base/platform_file.h"

namespace platform {

bool RefusedOpen(const char* path, const OpenRequest& request, FileError* why) {
  if (path == nullptr || *path == 0) {
    *why = FileError::NotFound;
    return true;
  }
  if ((!request.read && !request.write) ||
      (request.disposition == Disposition::TruncateExisting && !request.write)) {
    *why = FileError::InvalidArgument;
    return true;
  }
  return false;
}

}  // namespace platform
