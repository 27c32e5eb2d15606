# The 64-bit dm-qel.exe (x86-64), for 64-bit Windows.
set(mingw_triple x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
