#include "header_lookup.h"

#include <algorithm>

constinit std::array<char, 80> value_buffer{};

namespace {

struct line_cursor {
    std::string_view text;
    std::size_t position;
};

// Takes the line at the cursor without its LF. False when the line has no LF
// inside the text: it was cut by the end of the read window or by a Ctrl-Z,
// and its text cannot be trusted to be whole.
bool next_line(line_cursor& cursor, std::string_view& line) {
    const std::size_t end = cursor.text.find('\n', cursor.position);
    if (end == std::string_view::npos) {
        return false;
    }
    line = std::string_view(cursor.text.data() + cursor.position, end - cursor.position);
    cursor.position = end + 1;
    return true;
}

std::string_view trim_blanks(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = line.find_last_not_of(" \t");
    return std::string_view(line.data() + first, last - first + 1);
}

// Group code 9 starts the next header variable and 0 ends the section: past
// either, a pair belongs to some other entry.
bool ends_entry(std::string_view code) {
    return code == "9" || code == "0";
}

}  // namespace

header_value copy_value_line(std::string_view text, std::size_t name_position,
                             std::string_view group_code) {
    constexpr header_value missing{lookup_outcome::missing_entry, {}};
    line_cursor cursor{text, name_position};
    std::string_view line;
    if (!next_line(cursor, line)) {
        return missing;
    }
    for (;;) {
        std::string_view code_line;
        std::string_view value_line;
        if (!next_line(cursor, code_line)) {
            return missing;
        }
        const std::string_view code = trim_blanks(code_line);
        if (ends_entry(code)) {
            return missing;
        }
        if (!next_line(cursor, value_line)) {
            return missing;
        }
        if (code != group_code) {
            continue;
        }
        // A value longer than the buffer is refused whole: a cut number
        // would be a wrong number.
        if (value_line.size() >= value_buffer.size()) {
            return missing;
        }
        std::copy(value_line.begin(), value_line.end(), value_buffer.begin());
        value_buffer[value_line.size()] = '\0';
        return {lookup_outcome::found, {value_buffer.data(), value_line.size()}};
    }
}

header_value find_header_value(std::string_view text, std::string_view name,
                               std::string_view group_code) {
    const std::size_t position = text.find(name);
    if (position == std::string_view::npos) {
        return {lookup_outcome::absent, {}};
    }
    return copy_value_line(text, position, group_code);
}
