// The start of the drawing: the text that every lookup searches.
#pragma once

#include "text_mode.h"

#include <array>
#include <cstddef>
#include <string_view>

// Only the first 10,000 bytes are read, in one read, as the tool always has:
// a header variable further on counts as absent.
inline constexpr std::size_t drawing_window = 10000;
using drawing_text_buffer = std::array<char, drawing_window>;

struct drawing_text_view {
    bool read;              // false when the system reported a read error
    std::string_view text;  // into the buffer, up to the first NUL
};

// Makes the one read into `buffer` and ends the text with a NUL. A read that
// filled the window gives up its last character to that NUL, so at most
// 9,999 characters are searched.
drawing_text_view read_drawing_text(text_reader& drawing, drawing_text_buffer& buffer);
