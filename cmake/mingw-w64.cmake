# Cross-building Plimsett for 64-bit Windows with Debian's mingw-w64:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# The -posix compilers: the default win32 threading model of GCC 12 has no
# std::thread or std::mutex. Tests run through Wine (ctest, gtest discovery).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PLIMSETT_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PLIMSETT_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PLIMSETT_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${PLIMSETT_MINGW}-windres)

# Libraries and headers from the mingw tree only; programs (the asset tool,
# python) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${PLIMSETT_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# wine64 itself: /usr/bin/wine adds a notice about 32-bit Wine on every run.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)

# Static runtimes: the programs import system DLLs only and run from any folder.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
