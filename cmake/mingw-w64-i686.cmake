# Cross-building the 32-bit dm-qel.exe (i686), which starts on 32-bit and
# 64-bit Windows alike, on Linux with Debian's MinGW-w64; tested under
# Wine's wine32. POSIX threads, as for the 64-bit build: GoogleTest needs
# std::mutex, which the win32 model of g++ 12 lacks.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program links statically: dm-qel.exe, and the test programs that
# Wine runs, need no DLL beyond those every Windows system has.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Wine, with address-space randomization off: Wine maps Windows' shared user
# data at a fixed address before the program starts, and with randomization
# another mapping took that place now and then, ending the run with status 1
# ("failed to map the shared user data", c0000018).
set(CMAKE_CROSSCOMPILING_EMULATOR setarch -R wine)

