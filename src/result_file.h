// The result file drumodxf.tmp, the hand-off to the next step of the
// workflow, in DOS text mode (CR LF):
//     <$DIMSCALE value> CR LF
//     <$INSBASE X>,<$INSBASE Y> CR LF
//     <working directory, forward slashes, ending in a slash>
// with no line end and no Ctrl-Z after the last line.
#pragma once

#include "header_lookup.h"
#include "platform.h"
#include "text_mode.h"

#include <cstddef>
#include <span>

inline constexpr const char* result_file_name = "drumodxf.tmp";

// Creates the result file, or empties an existing one in place, and holds
// it for this run until it is closed. Refused, and left exactly as it was:
// a file that cannot be opened for writing (a directory, no permission, a
// FIFO without a reader, a dangling symbolic link), a read-only one (also
// for a user such as root whom the system would let write it), and any of
// the files `keep` (the run's own input, reached by a link or by its own
// name). A file emptied or made on a disk with no room left is refused too,
// empty. False when refused.
bool create_result_file(text_writer& stream, std::span<const file_identity* const> keep);

// Writes a value as the lookup returned it, or "(null)" for an absent
// variable, then its separator.
void write_value(text_writer& stream, const header_value& value, char separator);

// Turns a working directory in the system's form into the result file's
// third line, in place: where the backslash separates folders (DOS,
// Windows) backslashes become slashes, and a final slash is added where
// there is none. `path` has room for one more character and a NUL. Returns
// the new length, or -1 for a path that cannot be one line of the file
// naming that folder: an LF or CR in it would end the line early, a Ctrl-Z
// would end a DOS reader's text, and a backslash that is part of a name
// (POSIX) would be read as a separator, so the next step would read
// another folder.
std::ptrdiff_t to_directory_line(char* path, std::size_t length, bool backslash_separates);

// Fills `buffer` (of `size` bytes) with the working-directory line: a path
// of up to `size` - 2 bytes, since one byte stays free for the final slash
// and one for the NUL. Returns its length, or -1 when the working directory
// cannot be had or does not fit.
std::ptrdiff_t working_directory_line(char* buffer, std::size_t size);

// Whether the closed result file, opened again as `result` (no_file where
// it could not be), holds exactly the bytes `stream` sent, which must all
// still be in its buffer: where more were sent, it counts as not on the
// disk. Closes `result`.
bool holds_what_was_sent(const text_writer& stream, platform_file result);

// Flushes and closes the result file. False if any write, the flush or the
// close failed: the file on disk does not hold what was written. Where the
// system may report a lost write as done (read_back_result), also false
// when the file, read back after the close, does not hold every byte sent.
bool close_result_file(text_writer& stream);
