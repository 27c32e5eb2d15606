// DOS text-mode reading and writing, done by the tool itself so that a
// drawing reads the same on every system: CR LF becomes LF, a lone CR stays,
// the first Ctrl-Z ends the data; on output every LF becomes CR LF.
#pragma once

#include "platform.h"

#include <array>
#include <cstddef>
#include <string_view>

inline constexpr char end_of_file_byte = '\x1a';  // Ctrl-Z

// Converts one block of raw bytes in place and returns how many characters
// it delivers. Every CR followed by LF inside the block is dropped; a CR at
// the very end of the block is left for the caller, who must look at the
// file's next byte. Sets `ended` when a Ctrl-Z cut the block: neither it nor
// anything after it is delivered.
std::size_t convert_text_block(char* bytes, std::size_t length, bool& ended);

struct text_reader {
    platform_file file = no_file;
    int pending_byte = -1;  // byte looked at after a block's final CR, for the next read
    bool ended = false;     // a Ctrl-Z was met: every later read delivers nothing
};

// One text-mode read of at most `size` raw bytes into `buffer`. Returns the
// characters delivered, which can be fewer than were asked for although the
// file goes on, 0 at the end of the data, or -1 when the system reports an
// error.
std::ptrdiff_t read_text(text_reader& reader, char* buffer, std::size_t size);

struct text_writer {
    platform_file file = no_file;
    std::array<char, 512> buffer{};
    std::size_t used = 0;
    bool failed = false;  // a write failed: the file lacks what was written
};

// Buffers `text`, turning every LF into CR LF; flushes when the buffer fills.
void write_text(text_writer& writer, std::string_view text);

// Hands the buffered bytes to the system. False if this or any earlier write
// failed.
bool flush_text(text_writer& writer);
