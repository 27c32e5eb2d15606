// What MS-DOS takes: the build puts this folder on the include path.
#pragma once

#include <cstddef>

// At most 79 characters and a NUL, the original's 80-byte drawing_name:
// DOS paths are shorter (a drive, 64 bytes of folders, an 8.3 name).
inline constexpr std::size_t name_room = 80;

// A file's identity: its canonical name from TRUENAME (int 21h function
// 60h), C:\SUB\DRUMODXF.TMP, in a 128-byte buffer.
inline constexpr std::size_t identity_room = 128;

// PLAN.DXF and plan.dxf are one file.
inline constexpr bool names_are_case_sensitive = false;

// Names are bytes in the machine's code page: a name from a UTF-8 or UTF-16
// list file has a DOS form only when it is ASCII.
inline constexpr bool names_take_utf8 = false;

// The backslash separates folders.
inline constexpr bool backslash_separates_folders = true;

// /? asks for help, as it does of DOS's own commands: no file can be named
// so.
inline constexpr bool slash_question_asks_for_help = true;

// DOSBox reports writes and the commit as done where its host folder is full,
// and loses the data as it closes the file: only reading the file back after
// the close shows what reached the disk. One program runs at a time, so no
// other run rewrites it in between.
inline constexpr bool read_back_result = true;

// The result file is judged by its name, then opened emptied: DOSBox's
// disk images empty a file only as it is opened so (a write of 0 bytes
// leaves it whole), and no other program runs between the two.
inline constexpr bool judge_result_by_name = true;
