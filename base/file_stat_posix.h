// What the POSIX halves take from a struct stat in the same way: the last
// modification as one number. Included by *_posix.cpp files only.
#ifndef SOKOTWIN_BASE_FILE_STAT_POSIX_H_
#define SOKOTWIN_BASE_FILE_STAT_POSIX_H_

#include <sys/stat.h>

#include <cstdint>

namespace platform {

// Nanoseconds since 1970 (st_mtim, POSIX 2008).
inline int64_t ModifiedNanoseconds(const struct stat& st) {
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 +
         static_cast<int64_t>(st.st_mtim.tv_nsec);
}

}  // namespace platform

#endif  // SOKOTWIN_BASE_FILE_STAT_POSIX_H_
