# Cross-building dm-qel.exe on Linux with Debian's MinGW-w64, for the
# target that mingw_triple names (set by mingw-w64-x86_64.cmake or
# mingw-w64-i686.cmake, which include this file). Tested under Wine.
#
# The C++ run-time's thread model, DMQEL_MINGW_THREADS: posix by default,
# since GoogleTest needs std::mutex, which the win32 model of g++ 12 lacks;
# win32 for the shipped dm-qel.exe, which the build with the posix model
# makes in a build of its own (CMakeLists.txt): the posix model links
# winpthreads, which imports a function of Windows Vista.
set(CMAKE_SYSTEM_NAME Windows)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${mingw_triple})

if(NOT DMQEL_MINGW_THREADS)
  set(DMQEL_MINGW_THREADS posix)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DMQEL_MINGW_THREADS)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-${DMQEL_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-${DMQEL_MINGW_THREADS})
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
