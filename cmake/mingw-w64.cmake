# Cross-building dm-qel.exe on Linux with Debian's MinGW-w64, for the
# target that mingw_triple names (set by mingw-w64-x86_64.cmake or
# mingw-w64-i686.cmake, which include this file). POSIX threads: GoogleTest
# needs std::mutex, which the win32 model of g++ 12 lacks; linked
# statically, they cost dm-qel.exe nothing. Tested under Wine.
set(CMAKE_SYSTEM_NAME Windows)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${mingw_triple})

set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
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
