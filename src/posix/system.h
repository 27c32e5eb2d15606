// What a POSIX system takes: the build puts this folder on the include path.
#pragma once

#include <sys/types.h>

#include <climits>
#include <cstddef>

// The longest name the system opens, in bytes with its NUL, folders
// included.
inline constexpr std::size_t name_room = PATH_MAX;

// A file's identity: its device and inode.
inline constexpr std::size_t identity_room = sizeof(dev_t) + sizeof(ino_t);

inline constexpr bool names_are_case_sensitive = true;

// Names are UTF-8 where a list file gives them as UTF-8 or UTF-16.
inline constexpr bool names_take_utf8 = true;

// A backslash is a character of a folder's name, which a DOS or Windows
// reader of the result file would take for a separator.
inline constexpr bool backslash_separates_folders = false;

// /? is a file name here, "?" in the root folder.
inline constexpr bool slash_question_asks_for_help = false;

// The system reports a write that did not reach the file, and a second run
// in the same folder may rewrite it the moment this one closes it: reading
// it back would blame this run for the other's.
inline constexpr bool read_back_result = false;

// The result file is judged by the open that empties it later: a name
// judged first could be a link to another file by the time it is opened.
inline constexpr bool judge_result_by_name = false;
