// The few operating-system calls dm-qel needs. One implementation file per
// system (platform_posix.cpp, platform_win32.cpp); the build picks one.
// Every file is opened in binary mode: the tool does its own DOS text-mode
// conversion, so the system must not convert a second time.
#pragma once

#include <cstddef>
#include <cstdint>

using platform_file = std::intptr_t;
inline constexpr platform_file no_file = -1;

// Opens an existing file for reading. A directory is refused: it cannot be
// read as text, and on DOS it cannot be opened at all.
platform_file open_for_reading(const char* name);

// One read of at most `size` bytes. Returns the count (0 at the end of the
// file) or -1 on error.
std::ptrdiff_t read_bytes(platform_file file, char* buffer, std::size_t size);

// Opens `name` for writing: creates it, or empties an existing file in place
// so that it keeps its attributes. A read-only file (no write permission
// bits, or the read-only attribute) is refused and left exactly as it was,
// also for a user such as root whom the system would let write it.
platform_file create_for_writing(const char* name);

// Writes all `size` bytes, or reports false.
bool write_bytes(platform_file file, const char* buffer, std::size_t size);

// False when the close reports an error (on some file systems the first
// sign that written data did not reach the disk).
bool close_file(platform_file file);

platform_file standard_output();

enum class directory_outcome {
    found,        // the path and a NUL are in the buffer
    too_long,     // the path does not fit in the buffer
    unavailable,  // there is no working directory to name (it was removed)
};

// The process's current working directory as an absolute path, in the
// system's own form (C:\JOBS\A1 on DOS and Windows, /home/plans on POSIX).
directory_outcome working_directory(char* buffer, std::size_t size);
