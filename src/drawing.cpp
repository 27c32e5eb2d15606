#include "drawing.h"

#include "binary_dxf.h"
#include "read_until.h"
#include "text_mode.h"

namespace {

// Whether a CR LF pair lies wholly inside `bytes`.
bool holds_cr_lf(std::string_view bytes) {
    for (std::size_t cr = bytes.find('\r'); cr != std::string_view::npos;
         cr = bytes.find('\r', cr + 1)) {
        if (cr + 1 < bytes.size() && bytes[cr + 1] == '\n') {
            return true;
        }
    }
    return false;
}

// Whether the first pair, of group code `code`, opens a drawing.
bool opens_drawing(int code, std::string_view value) {
    return (code == 0 && value == "SECTION") || (code == 9 && begins_with(value, "$"));
}

bool text_starts_as_drawing(std::string_view text) {
    line_cursor cursor{text};
    std::string_view code_line;
    std::string_view value_line;
    // A pair whose lines the window cuts cannot be judged.
    while (next_line(cursor, code_line) && next_line(cursor, value_line)) {
        const std::string_view code = trim_blanks(code_line);
        if (code != "999") {  // a comment
            const int number = code == "0" ? 0 : code == "9" ? 9 : -1;
            return opens_drawing(number, trim_blanks(value_line));
        }
    }
    return false;
}

}  // namespace

window_read read_window(platform_file drawing, drawing_buffer& buffer, std::uint64_t regular_size) {
    // A regular file ends at its size: one read, without a second to find
    // its end.
    const auto at_the_end = [regular_size](std::size_t length) { return length >= regular_size; };
    std::size_t length = 0;
    if (!read_until(drawing, buffer.data(), window_size, length, at_the_end)) {
        return {false, length};
    }
    if (length == window_size && buffer[window_size - 1] == '\r' &&
        !read_until(drawing, buffer.data(), window_size + 1, length, at_the_end)) {
        return {false, length};
    }
    return {true, length};
}

drawing_view view_drawing(std::string_view window_bytes) {
    if (begins_with(window_bytes, binary_sentinel)) {
        const std::string_view tags(
            window_bytes.data() + binary_sentinel.size(),
            first_bytes(window_bytes, window_size).size() - binary_sentinel.size());
        return {drawing_form::binary, tags, has_two_byte_codes(tags)};
    }
    // The byte after the window counts only as the LF of a CR LF pair that
    // the window cut.
    std::string_view text = first_bytes(window_bytes, window_size);
    if (window_bytes.size() > window_size && window_bytes[window_size] == '\n') {
        text = window_bytes;
    }
    text = text_data(text);
    text = first_bytes(text, text.find('\0'));
    // The original read into a 10,000-byte buffer and ended the text with a
    // NUL, at the last byte when the read filled it: 9,999 characters at
    // most. Text mode delivers 10,000 or more only when no CR LF pair but
    // the one the window cut was dropped.
    if (text.size() >= window_size && !holds_cr_lf(first_bytes(text, window_size))) {
        text = first_bytes(text, window_size - 1);
    }
    // Notepad's mark is no part of the first line: left there, a variable
    // named by the first pair would not be the line "9". Its bytes still
    // count in the window above.
    if (begins_with(text, utf8_mark)) {
        text.remove_prefix(utf8_mark.size());
    }
    return {drawing_form::text, text, false};
}

bool starts_as_drawing(const drawing_view& drawing) {
    if (drawing.form == drawing_form::text) {
        return text_starts_as_drawing(drawing.body);
    }
    binary_tag tag{};
    const char* const end = drawing.body.data() + drawing.body.size();
    return read_tag(drawing.body.data(), end, drawing.two_byte_codes, tag) != nullptr &&
           opens_drawing(tag.code, tag.value);
}
