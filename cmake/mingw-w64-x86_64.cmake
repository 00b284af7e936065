# Toolchain for the Windows build: 64-bit MinGW-w64 from Debian
# (g++-mingw-w64-x86-64-posix, the posix thread model), the runtime linked
# statically so that sokotwin.exe runs on a bare Windows, and Wine as the
# emulator through which ctest runs the test programs here.
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SOKOTWIN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SOKOTWIN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SOKOTWIN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${SOKOTWIN_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SOKOTWIN_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc, libstdc++ or winpthread DLLs beside the .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
