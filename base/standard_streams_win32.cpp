// Standard streams on Windows (see standard_streams.h): the console's output
// code page becomes UTF-8, since all output is UTF-8. A write to a pipe
// without a reader fails there anyway; there is no signal to ignore. A
// standard stream the process was started without needs nothing: files are
// opened as handles (platform_file_win32.cpp), which never take the C
// runtime's descriptor of a standard stream.
#include "base/standard_streams.h"

#include <windows.h>

namespace platform {

void SetUpStandardStreams() { SetConsoleOutputCP(CP_UTF8); }

}  // namespace platform
