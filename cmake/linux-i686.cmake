# Building the Linux tool and its tests for 32-bit x86 (i686) on an x86-64
# machine, with g++ -m32 and the 32-bit C and C++ libraries of Debian's
# g++-multilib; the machine runs them as they are.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

# C too: GoogleTest's project enables it.
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)

# GoogleTest comes from the sources in /usr/src, built for i686: the
# machine's libgtest-dev is x86-64.
set(CMAKE_DISABLE_FIND_PACKAGE_GTest ON)
