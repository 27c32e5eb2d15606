# Cross-building the Linux tool and its tests for s390x, a big-endian
# system that Debian builds every package on: clang, with the C and C++
# libraries of Debian's s390x -cross packages (g++-s390x-linux-gnu would
# remove g++-multilib, which the DOS build needs), run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)

# C too: GoogleTest's project enables it.
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET s390x-linux-gnu)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET s390x-linux-gnu)

# GoogleTest comes from the sources in /usr/src, built for s390x; the
# machine's own libraries are x86-64.
set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's objcopy reads no s390x program; binutils-s390x-linux-gnu has
# one that does (llvm-objcopy would too, where llvm happens to be there).
set(CMAKE_OBJCOPY s390x-linux-gnu-objcopy CACHE FILEPATH "objcopy for s390x programs")

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu)
