#include "drawing.h"

#include "binary_dxf.h"
#include "group_code.h"
#include "read_until.h"
#include "text_mode.h"

#include <algorithm>

using namespace std::string_view_literals;

namespace {

// The text's end is looked for at least this many bytes ahead at a time: a
// look for each line would cost more than it saves.
constexpr std::size_t end_step = 32;

// Whether a CR LF pair lies wholly inside [from, to).
bool holds_cr_lf(const char* from, const char* to) {
    for (const char* cr = find_byte(from, to, '\r'); cr != nullptr;
         cr = find_byte(cr + 1, to, '\r')) {
        if (cr + 1 < to && cr[1] == '\n') {
            return true;
        }
    }
    return false;
}

// The first of Ctrl-Z and NUL in [from, to), or `to`.
const char* first_end_byte(const char* from, const char* to) {
    const char* const end_of_file = find_byte(from, to, end_of_file_byte);
    if (end_of_file != nullptr) {
        to = end_of_file;
    }
    const char* const nul = find_byte(from, to, '\0');
    return nul != nullptr ? nul : to;
}

// (0, SECTION) opens a drawing, and so does (9, $NAME).
bool opens_drawing(bool section_pair, bool name_pair, std::string_view value) {
    return (section_pair && value == "SECTION"sv) || (name_pair && begins_with(value, "$"sv));
}

}  // namespace

const char* reach_further(text_window& text, const char* want) {
    const char* const full = text.start + window_size;
    while (!text.ended && text.clear < want) {
        const char* const reached = text.clear;
        const std::size_t left = static_cast<std::size_t>(text.limit - reached);
        const std::size_t wanted = static_cast<std::size_t>(want - reached);
        const char* step_end = reached + std::min(left, std::max(wanted, end_step));
        // The window's last byte is a step of its own, taken only by a
        // lookup that needs it: whether it is text takes a look at the
        // whole window.
        if (reached < full - 1 && step_end > full - 1) {
            step_end = full - 1;
        }
        text.clear = first_end_byte(reached, step_end);
        text.ended = text.clear < step_end || text.clear == text.limit;
        // A text that fills the window is searched to 9,999 characters, as
        // a 10,000-byte buffer ended by a NUL holds them. Text mode delivers
        // 10,000 or more only when no CR LF pair but the one the window cut
        // was dropped.
        if (reached < full && text.clear >= full && !holds_cr_lf(text.start, full)) {
            text.clear = full - 1;
            text.ended = true;
        }
    }
    return want < text.clear ? want : text.clear;
}

void known_clear(text_window& text, const char* from, const char* to) {
    // No further than the window's last byte, whose being text is a rule of
    // its own (reach_further).
    const char* const last = text.start + window_size - 1;
    if (!text.ended && from <= text.clear && to > text.clear) {
        text.clear = to < last ? to : last;
    }
}

namespace {

// The line from `at` to the LF at `lf`, without the one CR before that LF.
std::string_view line_before(const char* at, const char* lf) {
    std::size_t length = static_cast<std::size_t>(lf - at);
    if (length > 0 && lf[-1] == '\r') {
        --length;
    }
    return {at, length};
}

}  // namespace

bool next_pair(text_window& text, const char*& at, text_pair& pair) {
    // Both LFs are found in the window first: the text, which is the
    // window's start, holds the pair when it holds the second, and the
    // text's end is looked for once, as far as that.
    const char* const code_end = find_byte(at, text.limit, '\n');
    const char* const value_end =
        code_end == nullptr ? nullptr : find_byte(code_end + 1, text.limit, '\n');
    if (value_end == nullptr || text_reach(text, value_end + 1) <= value_end) {
        return false;
    }
    pair.code = trim_blanks(line_before(at, code_end));
    pair.value = line_before(code_end + 1, value_end);
    at = value_end + 1;
    return true;
}

std::string_view whole_text(text_window& text) {
    return {text.begin, static_cast<std::size_t>(text_reach(text, text.limit) - text.begin)};
}

window_read read_window(platform_file drawing, drawing_buffer& buffer, const file_facts& facts) {
    // A regular file ends at its size, or with a short read: one read,
    // without a second to find its end.
    const std::uint64_t regular_size = facts.regular_size;
    const auto at_the_end = [regular_size](std::size_t length) { return length >= regular_size; };
    std::size_t length = 0;
    if (!read_until(drawing, buffer.data(), window_size, length, facts.short_read_ends,
                    at_the_end)) {
        return {false, length};
    }
    if (length == window_size && buffer[window_size - 1] == '\r' &&
        !read_until(drawing, buffer.data(), window_size + 1, length, facts.short_read_ends,
                    at_the_end)) {
        return {false, length};
    }
    return {true, length};
}

drawing_view view_drawing(std::string_view window_bytes) {
    drawing_view view{};
    if (begins_with(window_bytes, binary_sentinel)) {
        view.form = drawing_form::binary;
        view.tags = std::string_view(
            window_bytes.data() + binary_sentinel.size(),
            first_bytes(window_bytes, window_size).size() - binary_sentinel.size());
        view.two_byte_codes = has_two_byte_codes(view.tags);
        return view;
    }
    view.form = drawing_form::text;
    text_window& text = view.text;
    text.start = window_bytes.data();
    // The byte after the window counts only as the LF of a CR LF pair that
    // the window cut.
    std::size_t size = first_bytes(window_bytes, window_size).size();
    if (window_bytes.size() > window_size && window_bytes[window_size] == '\n') {
        size = window_size + 1;
    }
    text.limit = text.start + size;
    // Notepad's mark is no part of the first line: left there, a variable
    // named by the first pair would not be the line after a line "9". Its
    // bytes still count in the window, and it holds no byte that ends the
    // text.
    text.begin = begins_with(window_bytes, utf8_mark) ? text.start + utf8_mark.size() : text.start;
    text.clear = text.begin;
    return view;
}

bool starts_as_drawing(drawing_view& drawing) {
    if (drawing.form == drawing_form::text) {
        text_window& text = drawing.text;
        const char* at = text.begin;
        text_pair pair;
        // A pair whose lines the text cuts cannot be judged.
        while (next_pair(text, at, pair)) {
            if (!comment_code.is(pair.code)) {
                return opens_drawing(section_code.is(pair.code), variable_name_code.is(pair.code),
                                     trim_blanks(pair.value));
            }
        }
        return false;
    }
    binary_tag tag{};
    const char* const end = drawing.tags.data() + drawing.tags.size();
    return read_tag(drawing.tags.data(), end, drawing.two_byte_codes, tag) != nullptr &&
           opens_drawing(tag.code == section_code.number, tag.code == variable_name_code.number,
                         tag.value);
}
