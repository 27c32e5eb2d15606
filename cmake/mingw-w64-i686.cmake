# The 32-bit dm-qel.exe (i686), which starts on 32-bit and 64-bit Windows
# alike; Wine runs it with its wine32.
set(mingw_triple i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
