# Building DM-QEL.COM for MS-DOS on Linux: clang's real-mode code for a 386
# or later (-m16: 32-bit operations, 16-bit addresses), freestanding, with
# the 32-bit C++ library headers from Debian's g++-multilib and {fmt}'s
# headers from libfmt-dev; linked by GNU ld with src/dos/com.ld, and
# tested in DOSBox.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(DMQEL_SYSTEM dos)

set(CMAKE_CXX_COMPILER clang++)
# -m16 as a target: 16-bit code for a 386 (32-bit operations, 16-bit
# addresses). The target and its options stay when CMAKE_CXX_FLAGS is set
# on the command line.
set(CMAKE_CXX_COMPILER_TARGET i386-pc-linux-code16)
# The first three arguments of every call go in EAX, EDX and ECX
# (-mregparm=3): a run's many small calls push and load less; the runtime
# and the searches' assembly (src/dos/) take them so.
set(DMQEL_TARGET_OPTIONS -march=i386 -mregparm=3 -ffreestanding -fno-pic -fno-stack-protector
    -fno-asynchronous-unwind-tables -ffunction-sections -fdata-sections)
# The compiler checks cannot link a program without the linker script.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

find_program(DMQEL_LD ld REQUIRED)
set(CMAKE_CXX_LINK_EXECUTABLE
    "${DMQEL_LD} -m elf_i386 -T ${CMAKE_CURRENT_LIST_DIR}/../src/dos/com.ld --gc-sections --no-warn-rwx-segments -Map=<TARGET>.map <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")

# DOSBox runs the tests; no emulator runs a test program, as GoogleTest
# does not run on DOS.
