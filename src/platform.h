// The few operating-system calls dm-qel needs. One implementation file per
// system (platform_posix.cpp, platform_win32.cpp); the build picks one.
// Every file is opened in binary mode: the tool does its own DOS text-mode
// conversion, so the system must not convert a second time.
//
// File names are byte strings: on POSIX the system's own bytes, on Windows
// UTF-8, which the calls below turn into the UTF-16 names Windows takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

using platform_file = std::intptr_t;
inline constexpr platform_file no_file = -1;

// Room for the longest name any supported system opens, with its NUL:
// 32,767 UTF-16 units on Windows, each up to 3 bytes of UTF-8.
inline constexpr std::size_t name_room = 3 * 32767 + 1;

// The longest name this system opens, in bytes with its NUL (PATH_MAX on
// POSIX, name_room on Windows, where CreateFileW itself decides).
extern const std::size_t name_limit;

// Whether the system tells PLAN.DXF from plan.dxf.
extern const bool names_are_case_sensitive;

// Run first: a write to a pipe whose reader has gone must fail like any
// other write, not end the process with a signal.
void prepare_process();

// The arguments as file names (see above); argv on POSIX, the UTF-16
// command line as UTF-8 on Windows. Null when an argument cannot be had.
char** argument_names(int argc, char* argv[]);

// What the system says of an open file: which file it is, whatever name or
// link reached it, and a regular file's size.
struct file_facts {
    bool known = false;
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::uint64_t regular_size = UINT64_MAX;  // UINT64_MAX: a pipe, a device, unknown, 0
};

struct opened_file {
    platform_file file = no_file;
    bool missing = false;  // nothing of that name exists
    file_facts facts;      // of the file opened, from the same look that checks it
};

// Opens an existing file for reading. A directory is refused: it cannot be
// read as text, and on DOS it cannot be opened at all.
opened_file open_for_reading(const char* name);

// One read of at most `size` bytes. Returns the count (0 at the end of the
// file) or -1 on error.
std::ptrdiff_t read_bytes(platform_file file, char* buffer, std::size_t size);

// Opens `name` for writing: creates it, or empties an existing file in place
// so that it keeps its attributes. Refused, and left exactly as it was: a
// read-only file (no write permission bits, or the read-only attribute,
// also for a user such as root whom the system would let write it), the
// file `keep` (the drawing, reached by a link or by its own name), a FIFO
// with no reader, a dangling symbolic link. The file is held for this run
// alone until it is closed: a second run waits (POSIX) or is refused
// (Windows), so two runs never mix their lines.
platform_file create_for_writing(const char* name, const file_facts& keep);

// Writes all `size` bytes, or reports false.
bool write_bytes(platform_file file, const char* buffer, std::size_t size);

// False when the close reports an error (on some file systems the first
// sign that written data did not reach the disk).
bool close_file(platform_file file);

platform_file standard_output();

// A list file's line without a byte order mark, in the system's own
// encoding (bytes on POSIX, the ANSI code page on Windows), as a name.
// Returns its length, or -1 when it cannot be turned into one that fits
// `room` bytes with a NUL.
std::ptrdiff_t name_from_local_text(std::string_view line, char* name, std::size_t room);

enum class directory_outcome {
    found,        // the path and a NUL are in the buffer
    too_long,     // the path does not fit in the buffer
    unavailable,  // there is no working directory to name, or none in the
                  // bytes the result file holds (Windows: the ANSI code page)
};

// The process's current working directory as an absolute path, in the
// system's own form (C:\JOBS\A1 on DOS and Windows, /home/plans on POSIX),
// in the bytes programs there read: the ANSI code page on Windows.
directory_outcome working_directory(char* buffer, std::size_t size);
