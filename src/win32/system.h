// What Windows takes: the build puts this folder on the include path.
#pragma once

#include <cstddef>

// The longest name CreateFileW opens is 32,767 UTF-16 units; inside the tool
// names are UTF-8, up to 3 bytes a unit, with a NUL.
inline constexpr std::size_t name_room = 3 * 32767 + 1;

// A file's identity: its volume's serial number (4 bytes) and its file
// index (8).
inline constexpr std::size_t identity_room = 4 + 8;

// PLAN.DXF and plan.dxf are one file.
inline constexpr bool names_are_case_sensitive = false;

// Names are UTF-8 where a list file gives them as UTF-8 or UTF-16.
inline constexpr bool names_take_utf8 = true;

// The backslash separates folders, as the slash does.
inline constexpr bool backslash_separates_folders = true;

// /? asks for help, as it does of Windows' own commands: no file can be
// named so.
inline constexpr bool slash_question_asks_for_help = true;

// The system reports a write that did not reach the file, and a second run
// in the same folder may rewrite it the moment this one closes it: reading
// it back would blame this run for the other's.
inline constexpr bool read_back_result = false;

// The result file is judged by the open that empties it later: a name
// judged first could be another file by the time it is opened.
inline constexpr bool judge_result_by_name = false;
