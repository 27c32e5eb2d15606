// The start of the drawing: the window every lookup searches, and its form.
#pragma once

#include "platform.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Only the first 10,000 bytes count, as they always have: a header variable
// further on counts as absent. The byte after them is read too when the
// window ends in a CR, since that CR and an LF after it are one line end.
inline constexpr std::size_t window_size = 10000;
using drawing_buffer = std::array<char, window_size + 1>;

struct window_read {
    bool succeeded;      // false when the system reported a read error
    std::size_t length;  // bytes in the buffer
};

// Fills the window: reads until it is full or the file ends, which for a
// regular file is at its `regular_size` bytes (UINT64_MAX where only a read
// finds the end).
window_read read_window(platform_file drawing, drawing_buffer& buffer, std::uint64_t regular_size);

// A binary DXF starts with this sentinel; its tags follow it.
inline constexpr std::string_view binary_sentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

enum class drawing_form { text, binary };

struct drawing_view {
    drawing_form form;
    // Text: what is searched, as raw bytes (DOS text mode reads its lines in
    // place). Binary: the tags after the sentinel, up to the window's end.
    std::string_view body;
    bool two_byte_codes = false;  // binary: R13 and later
};

// Tells the form and cuts the body out of the window's bytes: for a text
// drawing, up to the first Ctrl-Z or NUL and at most 9,999 characters as
// text mode delivers them, then without a UTF-8 mark at its start; for a
// binary one, the first 10,000 raw bytes.
drawing_view view_drawing(std::string_view window_bytes);

// Whether the window starts as a DXF drawing does: its first pair, after
// any (999, comment) pairs, opens a section,
// (0, SECTION), or names a header variable, (9, $NAME), both lines of a
// text pair whole and their blanks trimmed. A binary drawing's first tag
// after the sentinel must be one of the two. Anything else (a letter, a
// list file, a program, a file cut before its first pair) is no drawing.
bool starts_as_drawing(const drawing_view& drawing);
