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
// regular file is at its `regular_size` bytes, or where a short read ends
// it (file_facts).
window_read read_window(platform_file drawing, drawing_buffer& buffer, const file_facts& facts);

// A binary DXF starts with this sentinel; its tags follow it.
inline constexpr std::string_view binary_sentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

// A text drawing's searched text: from the window's start, after a UTF-8
// mark, up to the first Ctrl-Z or NUL, and at most 9,999 characters as DOS
// text mode delivers them. Its end is found as the reading gets there: a
// lookup that is done early has looked at no byte past what it needed.
struct text_window {
    const char* start = nullptr;  // the window's first byte
    const char* begin = nullptr;  // the text's first byte: after a UTF-8 mark
    // The window's end: 10,000 bytes, or 10,001 whose last is the LF of a
    // CR LF pair that the window cut.
    const char* limit = nullptr;
    const char* clear = nullptr;  // no Ctrl-Z or NUL in [begin, clear)
    bool ended = false;           // `clear` is the text's end
};

// Looks for the text's end from `text.clear` on, as far as `want`.
const char* reach_further(text_window& text, const char* want);

// How far the text reaches towards `want`: `want`, or the text's end where
// that comes first. Every byte before the result is text.
inline const char* text_reach(text_window& text, const char* want) {
    // Most calls ask of bytes already known to be text.
    return want <= text.clear ? want : reach_further(text, want);
}

// Takes it from a search that no Ctrl-Z or NUL lies in [from, to): where
// `from` is within what is known, the text's end is looked for from `to`
// on.
void known_clear(text_window& text, const char* from, const char* to);

// Whether there is a byte of text at `at`, which lies at or after the text's
// first byte and no further than the window's end.
inline bool text_has(text_window& text, const char* at) {
    return at < text.clear || (at < text.limit && reach_further(text, at + 1) > at);
}

// A pair of lines: the group code, without the spaces and tabs around it,
// and the value, as its line stands.
struct text_pair {
    std::string_view code;
    std::string_view value;
};

// Takes the pair at `at`, each line up to its LF and without the one CR
// before that LF, and moves `at` past the second LF. False when either line
// has no LF in the text: a line cut by the window, a Ctrl-Z, a NUL or the
// end of the file cannot be trusted to be whole.
bool next_pair(text_window& text, const char*& at, text_pair& pair);

// The whole text, its end found: for the tests, which compare it with the
// plain rules.
std::string_view whole_text(text_window& text);

enum class drawing_form { text, binary };

struct drawing_view {
    drawing_form form;
    text_window text;             // text: what is searched
    std::string_view tags;        // binary: the tags after the sentinel, up to the window's end
    bool two_byte_codes = false;  // binary: R13 and later
};

// Tells the form from the window's bytes: a text drawing's text, whose end
// is found as it is read, or a binary one's tags, up to its first 10,000
// raw bytes.
drawing_view view_drawing(std::string_view window_bytes);

// Whether the window starts as a DXF drawing does: its first pair, after
// any (999, comment) pairs, opens a section, (0, SECTION), or names a
// header variable, (9, $NAME), both lines of a text pair whole and their
// blanks trimmed. A binary drawing's first tag after the sentinel must be
// one of the two. Anything else (a letter, a list file, a program, a file
// cut before its first pair) is no drawing.
bool starts_as_drawing(drawing_view& drawing);
