#include "header_lookup.h"

#include "binary_dxf.h"
#include "text_mode.h"

#include <algorithm>

constinit std::array<char, 80> value_buffer{};

namespace {

constexpr header_value no_pair{lookup_outcome::no_pair, {}};

// Group code 9 names a header variable; it and 0, the end of the section,
// end the entry before them.
constexpr group_code variable_name_code = 9;
constexpr std::array<group_code, 2> entry_end_codes{variable_name_code, 0};

bool ends_entry(std::string_view code_text) {
    return std::any_of(entry_end_codes.begin(), entry_end_codes.end(),
                       [code_text](const group_code& end) { return code_text == end.text(); });
}

bool ends_entry(std::uint16_t code) {
    return std::any_of(entry_end_codes.begin(), entry_end_codes.end(),
                       [code](const group_code& end) { return code == end.number; });
}

// The line of `text` that starts at `start`, as next_line takes it; a last
// line without its LF is the rest of the text. Sets `next` to where the
// line after it starts (the text's end for a last line).
std::string_view line_at(std::string_view text, std::size_t start, std::size_t& next) {
    line_cursor cursor{text, start};
    std::string_view line(text.data() + start, text.size() - start);
    next = next_line(cursor, line) ? cursor.position : text.size();
    return line;
}

// One walk over the lines: a name line is a line that is the name, after a
// line that is the group code 9, each without the blanks around it. A name
// on a last line without its LF still counts: its entry is then empty.
variable_entries find_text_entries(std::string_view text) {
    variable_entries entries{};
    std::size_t left = entries.size();
    std::string_view previous;
    for (std::size_t start = 0, next = 0; left > 0 && start < text.size(); start = next) {
        const std::string_view line = trim_blanks(line_at(text, start, next));
        if (previous == variable_name_code.text()) {
            for (std::size_t i = 0; i < header_variables.size(); ++i) {
                if (!entries[i].found && line == header_variables[i].name) {
                    entries[i] = {true, next};
                    --left;
                }
            }
        }
        previous = line;
    }
    return entries;
}

variable_entries find_binary_entries(std::string_view tags, bool two_byte_codes) {
    variable_entries entries{};
    std::size_t left = entries.size();
    const char* const end = tags.data() + tags.size();
    binary_tag tag{};
    // A tag that the window cuts ends the walk: a variable not yet found
    // lies past the window, as in a text drawing.
    for (const char* at = tags.data();
         left > 0 && (at = read_tag(at, end, two_byte_codes, tag)) != nullptr;) {
        if (tag.code != variable_name_code.number) {
            continue;
        }
        for (std::size_t i = 0; i < header_variables.size(); ++i) {
            if (!entries[i].found && tag.value == header_variables[i].name) {
                entries[i] = {true, static_cast<std::size_t>(at - tags.data())};
                --left;
            }
        }
    }
    return entries;
}

header_value found_value(std::string_view value) {
    // A value longer than the buffer is refused whole: a cut number would be
    // a wrong number.
    const std::ptrdiff_t length = copy_if_fits(value, value_buffer.data(), value_buffer.size());
    if (length < 0) {
        return no_pair;
    }
    return {lookup_outcome::found, {value_buffer.data(), static_cast<std::size_t>(length)}};
}

header_value text_value(std::string_view text, std::size_t start, const group_code& wanted) {
    line_cursor cursor{text, start};
    for (;;) {
        std::string_view code_line;
        std::string_view value_line;
        // A line without its end may have been cut by the window or a Ctrl-Z:
        // it cannot be trusted to be whole.
        if (!next_line(cursor, code_line)) {
            return no_pair;
        }
        const std::string_view code = trim_blanks(code_line);
        if (ends_entry(code) || !next_line(cursor, value_line)) {
            return no_pair;
        }
        if (code == wanted.text()) {
            return found_value(value_line);
        }
    }
}

header_value binary_value(std::string_view tags, std::size_t start, bool two_byte_codes,
                          const group_code& wanted) {
    const char* const end = tags.data() + tags.size();
    binary_tag tag{};
    for (const char* at = tags.data() + start;
         (at = read_tag(at, end, two_byte_codes, tag)) != nullptr && !ends_entry(tag.code);) {
        if (tag.code == wanted.number && tag.value.size() == sizeof(double)) {
            char text[32];
            const std::uint64_t bits = little_endian<std::uint64_t>(tag.value.data());
            return found_value(std::string_view(text, format_double(bits, text)));
        }
    }
    return no_pair;
}

}  // namespace

variable_entries find_variable_entries(const drawing_view& drawing) {
    if (drawing.form == drawing_form::text) {
        return find_text_entries(drawing.body);
    }
    return find_binary_entries(drawing.body, drawing.two_byte_codes);
}

header_value value_in_entry(const drawing_view& drawing, const variable_entry& entry,
                            const group_code& code) {
    if (!entry.found) {
        return {lookup_outcome::absent, {}};
    }
    if (drawing.form == drawing_form::text) {
        return text_value(drawing.body, entry.start, code);
    }
    return binary_value(drawing.body, entry.start, drawing.two_byte_codes, code);
}
