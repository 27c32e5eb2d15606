// The few operating-system calls dm-qel needs, one implementation for each
// system: src/posix/platform.cpp (Linux and other POSIX systems),
// src/win32/platform.cpp (Windows) and src/dos/platform.cpp (MS-DOS), each
// beside the system.h that states that system's sizes and rules. The build
// picks the folder.
//
// A primitive refuses only a directory, which no call here can read or
// write as a file. Everything else the tool refuses (a read-only or an
// input file as the result file, a name that does not fit), and in which
// order, is decided above these calls, once for every system.
//
// Every file is opened in binary mode: the tool does its own DOS text-mode
// conversion, so the system must not convert a second time. File names are
// byte strings: on POSIX and DOS the system's own bytes, on Windows UTF-8,
// which the calls below turn into the UTF-16 names Windows takes.
#pragma once

#include "system.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

using platform_file = std::intptr_t;
inline constexpr platform_file no_file = -1;

// Run first: a write to a pipe whose reader has gone, or past a file-size
// limit, must fail like any other write, not end the process with a signal.
void prepare_process();

// The arguments as file names (see above); argv on POSIX, the UTF-16
// command line as UTF-8 on Windows. Null when an argument cannot be had.
char** argument_names(int argc, char* argv[]);

// Which file an open file is, whatever name or link reached it, as bytes to
// compare. Empty (length 0) where the system cannot tell, as for a device.
struct file_identity {
    // Only the first `length` count; the rest is left as it is, not cleared
    // on every open.
    std::array<char, identity_room> bytes;
    std::size_t length = 0;
};

// What the system says of a file as it is opened.
struct file_facts {
    file_identity identity;
    bool regular = false;    // a file on disk: it has a size, and an end to move
    bool read_only = false;  // no write permission bits, or the read-only attribute
    // A regular file's size, where a read can stop; UINT64_MAX where only a
    // read can find the end: a pipe, a device, a file under /proc (which
    // shows a size of 0 whatever it holds). DOS leaves it so for every
    // file: its size takes two calls (function 4202h to the end, 4200h back
    // to the start).
    std::uint64_t regular_size = UINT64_MAX;
    // A read that gives less than was asked has met the file's end: a DOS
    // disk file, which has no size here, but ends without a read of 0.
    bool short_read_ends = false;
};

enum class open_status {
    opened,
    no_such_file,    // nothing of that name exists
    already_exists,  // creating: the name is taken, by a file or a dangling link
    failed,          // anything else: no permission, a folder, a FIFO without a reader
};

struct opened_file {
    platform_file file = no_file;  // no_file unless opened
    open_status status = open_status::failed;
    file_facts facts;  // of the file opened, from the same look that opened it
};

// Opens an existing file for reading. A directory is refused: it cannot be
// read as text, and on DOS it cannot be opened at all.
opened_file open_for_reading(const char* name);

// The result file is judged, then emptied, in one of two ways, as
// system.h's judge_result_by_name says; each system gives the calls of its
// way alone (src/result_file.cpp holds the order).
//
// Judged as it is opened (POSIX, Windows): the open that judges it leaves
// it whole, and a link or a file that appears meanwhile is the file judged.

// Opens an existing file for writing and leaves its content alone. A FIFO
// without a reader fails at once instead of waiting for one; once open,
// writes wait as they do on any file.
opened_file open_existing_for_writing(const char* name);

// Creates a new, empty file for writing; already_exists when the name is
// taken. A symbolic link is not followed.
opened_file create_new_for_writing(const char* name);

// Holds a file opened for writing for this run alone until it is closed:
// a second run waits for it (POSIX); on Windows the open shares nothing, so
// neither a second run nor a reader could open it.
bool hold_for_run(platform_file file);

// Empties a regular file just opened for writing, in place, so that it
// keeps its attributes.
bool empty_file(platform_file file);

// Judged by its name, then opened emptied (DOS): there the one open that
// every DOS, DOSBox's disk images too, empties a file with empties it at
// once, and no other program runs between the two.

enum class name_status {
    absent,   // no file of that name: the open makes one
    present,  // a file of that name
    refused,  // a folder, or no answer (a drive that failed)
};

struct named_file {
    name_status status = name_status::refused;
    file_facts facts;  // the identity, and for a file whether it is read-only
};

// What the system says of `name` without opening it.
named_file look_up_name(const char* name);

// Opens `name` for writing, sharing nothing, emptied in place (it keeps its
// attributes) or made new.
opened_file open_emptied_for_writing(const char* name);

// Opens the result file again, for reading, to see what reached the disk
// (read_back_result): nothing is asked of it but its bytes.
platform_file open_to_read_back(const char* name);

// Whether the disk that holds the file of identity `file` has room for more
// data, where the system may take writes that reach no disk and report them
// done (DOSBox on a full disk image).
bool disk_has_room(const file_identity& file);

// One read of at most `size` bytes. Returns the count (0 at the end of the
// file) or -1 on error.
std::ptrdiff_t read_bytes(platform_file file, char* buffer, std::size_t size);

// Writes all `size` bytes, or reports false.
bool write_bytes(platform_file file, const char* buffer, std::size_t size);

// Closes a file that nothing was written to. False when the close reports
// an error.
bool close_file(platform_file file);

// Closes a file that was written to, a regular one (`on_disk`) committed
// first where the system may keep written data past the close (DOS). False
// when the commit or the close reports an error (on some file systems the
// first sign that written data did not reach the disk).
bool close_written_file(platform_file file, bool on_disk);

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
