// DOS text mode, done by the tool itself so that a file reads the same on
// every system. Reading works on the raw bytes in place, with no conversion
// pass: the data ends at the first Ctrl-Z, and a line is the bytes up to its
// LF less one CR just before that LF; any other CR is a character. Writing
// turns every LF into CR LF.
#pragma once

#include "byte_view.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr char end_of_file_byte = '\x1a';  // Ctrl-Z

// Notepad starts a UTF-8 file with it.
inline constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

// The bytes before the first Ctrl-Z: what text mode delivers of them.
std::string_view text_data(std::string_view bytes);

// Reads a text line by line from `position` on.
struct line_cursor {
    std::string_view text;
    std::size_t position = 0;
};

// Takes the next line, without its LF and the one CR before it. False when
// no LF is left: what remains is the text's last line, which has no end
// inside the text (cut by a window, a Ctrl-Z, or the end of the file).
bool next_line(line_cursor& cursor, std::string_view& line);

// The blanks around a group code or a name in a DXF line.
inline bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The line without the spaces and tabs around it. Inline: each pair of a
// lookup trims its code line, mostly of a blank or two.
inline std::string_view trim_blanks(std::string_view line) {
    const char* begin = line.data();
    const char* end = begin + line.size();
    while (begin < end && is_blank(*begin)) {
        ++begin;
    }
    while (end > begin && is_blank(end[-1])) {
        --end;
    }
    return {begin, static_cast<std::size_t>(end - begin)};
}

// Where a writer's bytes go: `write(handle, bytes, size)` writes them all or
// reports false.
using text_output = bool (*)(std::intptr_t handle, const char* bytes, std::size_t size);

struct text_writer {
    text_output write = nullptr;
    std::intptr_t handle = -1;
    std::array<char, 512> buffer{};
    std::size_t used = 0;
    std::size_t sent = 0;  // bytes handed to the output so far
    bool failed = false;   // a write failed: the file lacks what was written
};

// Buffers `text`, turning every LF into CR LF; flushes when the buffer fills.
void write_text(text_writer& writer, std::string_view text);

// Hands the buffered bytes to the output. False if this or any earlier
// write failed.
bool flush_text(text_writer& writer);
