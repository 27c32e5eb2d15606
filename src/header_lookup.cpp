#include "header_lookup.h"

#include "binary_dxf.h"
#include "text_mode.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>

constinit std::array<char, 80> value_buffer{};

namespace {

constexpr header_value missing{lookup_outcome::missing_entry, {}};

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Whether the `length` bytes at `at`, which hold a variable's name, are that
// variable's name line: only blanks around the name, then the line's end or
// the end of the text, after a line that is the group code 9. Sets
// `entry_start` to the line after it (the text's end for a last line).
bool is_name_line(std::string_view text, std::size_t at, std::size_t length,
                  std::size_t& entry_start) {
    std::size_t after = at + length;
    while (after < text.size() && is_blank(text[after])) {
        ++after;
    }
    if (after == text.size()) {
        entry_start = after;
    } else if (text[after] == '\n') {
        entry_start = after + 1;
    } else if (text[after] == '\r' && after + 1 < text.size() && text[after + 1] == '\n') {
        entry_start = after + 2;
    } else {
        return false;
    }

    std::size_t before = at;
    while (before > 0 && is_blank(text[before - 1])) {
        --before;
    }
    if (before == 0 || text[before - 1] != '\n') {
        return false;  // the first line has no group-code line before it
    }
    // The line before, read backwards from its LF, less one CR before that.
    std::size_t end = before - 1;
    if (end > 0 && text[end - 1] == '\r') {
        --end;
    }
    while (end > 0 && is_blank(text[end - 1])) {
        --end;
    }
    if (end == 0 || text[end - 1] != '9') {
        return false;
    }
    --end;
    while (end > 0 && is_blank(text[end - 1])) {
        --end;
    }
    return end == 0 || text[end - 1] == '\n';
}

// The variables the lookups name, each once: both $INSBASE lookups share
// one entry, so each pass compares two names, not three.
struct wanted_variables {
    std::array<std::string_view, wanted_values.size()> names{};
    std::size_t count = 0;
};

constexpr wanted_variables distinct_names() {
    wanted_variables variables;
    for (const wanted_value& each : wanted_values) {
        if (std::find(variables.names.begin(), variables.names.begin() + variables.count,
                      each.name) == variables.names.begin() + variables.count) {
            variables.names[variables.count++] = each.name;
        }
    }
    return variables;
}

constexpr wanted_variables wanted_names = distinct_names();

// The bytes that follow the '$' of a wanted name: most '$' in a header are
// passed over on this one look.
constexpr std::array<bool, 256> second_bytes = [] {
    std::array<bool, 256> bytes{};
    for (std::size_t i = 0; i < wanted_names.count; ++i) {
        bytes[static_cast<unsigned char>(wanted_names.names[i][1])] = true;
    }
    return bytes;
}();

// The wanted names' lengths, a bit each: in a binary pass most names are
// passed over on their length and second byte, before any comparison.
constexpr std::uint64_t wanted_lengths = [] {
    std::uint64_t lengths = 0;
    for (std::size_t i = 0; i < wanted_names.count; ++i) {
        lengths |= std::uint64_t{1} << wanted_names.names[i].size();
    }
    return lengths;
}();

// Records the entry of variable `name` for each lookup that names it.
void record_entry(wanted_entries& entries, std::string_view name, std::size_t start) {
    for (std::size_t i = 0; i < wanted_values.size(); ++i) {
        if (wanted_values[i].name == name) {
            entries[i] = {true, start};
        }
    }
}

// Every header variable's name starts with '$': the pass looks only there,
// one memchr from each '$' to the next.
wanted_entries find_text_entries(std::string_view text) {
    wanted_entries entries{};
    if (text.empty()) {
        return entries;  // memchr must not be handed an empty view's null pointer
    }
    std::array<bool, wanted_names.names.size()> found{};
    std::size_t left = wanted_names.count;
    const char* const end = text.data() + text.size();
    for (const char* at = text.data(); left > 0; ++at) {
        at = static_cast<const char*>(std::memchr(at, '$', static_cast<std::size_t>(end - at)));
        if (at == nullptr) {
            break;
        }
        if (end - at < 2 || !second_bytes[static_cast<unsigned char>(at[1])]) {
            continue;
        }
        const std::string_view rest(at, static_cast<std::size_t>(end - at));
        for (std::size_t i = 0; i < wanted_names.count; ++i) {
            const std::string_view name = wanted_names.names[i];
            std::size_t start = 0;
            if (!found[i] && begins_with(rest, name) &&
                is_name_line(text, static_cast<std::size_t>(at - text.data()), name.size(),
                             start)) {
                found[i] = true;
                --left;
                record_entry(entries, name, start);
            }
        }
    }
    return entries;
}

template <bool two_byte_codes>
wanted_entries find_binary_entries(std::string_view tags) {
    wanted_entries entries{};
    std::array<bool, wanted_names.names.size()> found{};
    std::size_t left = wanted_names.count;
    // A tag that the window cuts ends the walk: a variable not yet found
    // lies past the window, as in a text drawing.
    walk_names<two_byte_codes>(
        tags.data(), tags.data() + tags.size(), [&](std::string_view name, const char* next) {
            if (name.size() >= 64 || (wanted_lengths >> name.size() & 1) == 0 ||
                !second_bytes[static_cast<unsigned char>(name[1])]) {
                return false;
            }
            for (std::size_t i = 0; i < wanted_names.count; ++i) {
                if (!found[i] && name == wanted_names.names[i]) {
                    found[i] = true;
                    --left;
                    record_entry(entries, name, static_cast<std::size_t>(next - tags.data()));
                }
            }
            return left == 0;
        });
    return entries;
}

// Group code 9 starts the next header variable and 0 ends the section: past
// either, a pair belongs to some other entry.
bool ends_entry(std::string_view code) {
    return code == "9" || code == "0";
}

header_value found_value(std::string_view value) {
    // A value longer than the buffer is refused whole: a cut number would be
    // a wrong number.
    if (value.size() >= value_buffer.size()) {
        return missing;
    }
    std::copy(value.begin(), value.end(), value_buffer.begin());
    value_buffer[value.size()] = '\0';
    return {lookup_outcome::found, {value_buffer.data(), value.size()}};
}

header_value text_value(std::string_view text, std::size_t start, std::string_view group_code) {
    line_cursor cursor{text, start};
    for (;;) {
        std::string_view code_line;
        std::string_view value_line;
        // A line without its end may have been cut by the window or a Ctrl-Z:
        // it cannot be trusted to be whole.
        if (!next_line(cursor, code_line)) {
            return missing;
        }
        const std::string_view code = trim_blanks(code_line);
        if (ends_entry(code) || !next_line(cursor, value_line)) {
            return missing;
        }
        if (code == group_code) {
            return found_value(value_line);
        }
    }
}

template <bool two_byte_codes>
header_value binary_value(std::string_view tags, std::size_t start, std::string_view group_code) {
    const unsigned wanted_code = std::accumulate(
        group_code.begin(), group_code.end(), 0U,
        [](unsigned code, char digit) { return code * 10 + static_cast<unsigned>(digit - '0'); });
    const char* const end = tags.data() + tags.size();
    binary_tag tag{};
    for (const char* at = tags.data() + start;
         (at = read_tag<two_byte_codes>(at, end, tag)) != nullptr && tag.code != 9 &&
         tag.code != 0;) {
        if (tag.code == wanted_code && tag.value.size() == sizeof(double)) {
            const double value =
                std::bit_cast<double>(little_endian<std::uint64_t>(tag.value.data()));
            char text[32];
            return found_value(std::string_view(text, format_double(value, text)));
        }
    }
    return missing;
}

}  // namespace

wanted_entries find_wanted_entries(const drawing_view& drawing) {
    return drawing.form == drawing_form::binary
               ? (drawing.two_byte_codes ? find_binary_entries<true>(drawing.body)
                                         : find_binary_entries<false>(drawing.body))
               : find_text_entries(drawing.body);
}

header_value value_in_entry(const drawing_view& drawing, const variable_entry& entry,
                            std::string_view group_code) {
    if (!entry.found) {
        return {lookup_outcome::absent, {}};
    }
    return drawing.form == drawing_form::binary
               ? (drawing.two_byte_codes
                      ? binary_value<true>(drawing.body, entry.start, group_code)
                      : binary_value<false>(drawing.body, entry.start, group_code))
               : text_value(drawing.body, entry.start, group_code);
}

bool is_not_a_drawing(const drawing_view& drawing, const wanted_entries& entries) {
    if (drawing.form == drawing_form::binary ||
        std::any_of(entries.begin(), entries.end(),
                    [](const variable_entry& entry) { return entry.found; })) {
        return false;
    }
    std::string_view text = drawing.body;
    if (begins_with(text, "\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    line_cursor cursor{text};
    std::string_view first_line = text;  // a text without an LF is one line
    next_line(cursor, first_line);
    const std::string_view code = trim_blanks(first_line);
    return code.empty() || code.find_first_not_of("0123456789") != std::string_view::npos;
}

header_value find_header_value(std::string_view text, std::string_view name,
                               std::string_view group_code) {
    for (std::size_t at = text.find(name); at != std::string_view::npos;
         at = text.find(name, at + 1)) {
        std::size_t start = 0;
        if (is_name_line(text, at, name.size(), start)) {
            return text_value(text, start, group_code);
        }
    }
    return {lookup_outcome::absent, {}};
}
