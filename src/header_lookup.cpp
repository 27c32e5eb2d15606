#include "header_lookup.h"

#include "binary_dxf.h"
#include "search.h"
#include "text_mode.h"

#include <algorithm>
#include <cstring>

constinit std::array<char, 80> value_buffer{};

namespace {

constexpr header_value no_pair{lookup_outcome::no_pair, {}};

bool ends_entry(std::string_view code_text) {
    return std::any_of(entry_end_codes.begin(), entry_end_codes.end(),
                       [code_text](const group_code& end) { return end.is(code_text); });
}

bool ends_entry(std::uint16_t code) {
    return std::any_of(entry_end_codes.begin(), entry_end_codes.end(),
                       [code](const group_code& end) { return code == end.number; });
}

enum class name_place { name_line, other_line, past_the_text };

// Whether the name that stands in the window's bytes at `name_at`, `size`
// bytes, stands on a name line of the text: the line, without the blanks
// around it, is exactly the name, and the line before it is the group code
// 9 in the same way. A name on the text's last line, with no LF after it,
// still counts: its entry is then empty. Sets `entry` to where the line
// after the name line starts. Past the text when the text ends before the
// name does.
name_place place_of_name(text_window& text, const char* name_at, std::size_t size,
                         const char*& entry) {
    const char* after = name_at + size;
    if (text_reach(text, after) != after) {
        return name_place::past_the_text;
    }
    // The rest of the line: blanks, then its end.
    while (text_has(text, after) && is_blank(*after)) {
        ++after;
    }
    if (!text_has(text, after)) {
        entry = after;
    } else if (*after == '\n') {
        entry = after + 1;
    } else if (*after == '\r' && text_has(text, after + 1) && after[1] == '\n') {
        entry = after + 2;
    } else {
        return name_place::other_line;
    }
    // Before the name: blanks from the line's start; before them, the LF
    // that ends the line before, which less one CR and its blanks is 9.
    const char* const begin = text.begin;
    const char* at = name_at;
    while (at > begin && is_blank(at[-1])) {
        --at;
    }
    if (at == begin || at[-1] != '\n') {
        return name_place::other_line;
    }
    --at;
    if (at > begin && at[-1] == '\r') {
        --at;
    }
    while (at > begin && is_blank(at[-1])) {
        --at;
    }
    const std::size_t code_size = variable_name_code.length;
    if (static_cast<std::size_t>(at - begin) < code_size ||
        !variable_name_code.is(std::string_view(at - code_size, code_size))) {
        return name_place::other_line;
    }
    at -= code_size;
    while (at > begin && is_blank(at[-1])) {
        --at;
    }
    return at == begin || at[-1] == '\n' ? name_place::name_line : name_place::other_line;
}

// Each name's head, for the search; and the shortest name.
static_assert(std::tuple_size_v<name_heads> == 2 && header_variables.size() == 2);
constexpr name_heads heads_of_names{head_at(header_variables[0].name.data() + head_offset),
                                    head_at(header_variables[1].name.data() + head_offset)};
constexpr std::size_t shortest_name =
    std::min_element(header_variables.begin(), header_variables.end(),
                     [](const auto& a, const auto& b) { return a.name.size() < b.name.size(); })
        -> name.size();
static_assert(shortest_name >= head_offset + 4, "the search compares a name's head");
static_assert(shortest_name - 1 >= name_search_reads,
              "the search reads no further than the window");

// The next name start in [at, last) that may lie in the text. Where the
// text's end is known not to lie, '$' alone is looked for; further on the
// search may look for the end as it goes, and the text takes what it found.
const char* next_name_start(text_window& text, const char* at, const char* last) {
    if (at < text.clear) {
        const char* const known = text.clear < last ? text.clear : last;
        const char* const name = find_name_start(at, known, heads_of_names);
        if (name != nullptr || known == last) {
            return name;
        }
        at = known;
    }
    if (text.ended) {
        return nullptr;
    }
    const char* clear = at;
    const char* const name = find_name_and_end(at, last, heads_of_names, clear);
    known_clear(text, at, clear);
    return name;
}

// Every name starts with '$'. The window's bytes are searched for a '$'
// and the head of a name after it, and only where a name stands must the
// text's end be known, as far as that name: a drawing whose variables are
// absent costs one look at each byte. The search ends with the last
// variable found, or with the text.
variable_entries find_text_entries(text_window& text) {
    variable_entries entries{};
    std::size_t left = entries.size();
    // No name fits after the last '$' searched; the bytes the searches read
    // after it are in the window.
    const char* const last = static_cast<std::size_t>(text.limit - text.begin) < shortest_name
                                 ? text.begin
                                 : text.limit - shortest_name + 1;
    for (const char* at = text.begin; left > 0 && at < last; ++at) {
        at = next_name_start(text, at, last);
        if (at == nullptr) {
            break;
        }
        const auto room = static_cast<std::size_t>(text.limit - at);
        for (std::size_t i = 0; i < header_variables.size(); ++i) {
            const std::string_view name = header_variables[i].name;
            if (entries[i].found || room < name.size() ||
                std::memcmp(at, name.data(), name.size()) != 0) {
                continue;
            }
            const char* entry = nullptr;
            const name_place place = place_of_name(text, at, name.size(), entry);
            if (place == name_place::past_the_text) {
                // No later name can end inside the text either.
                return entries;
            }
            if (place == name_place::name_line) {
                entries[i] = {true, static_cast<std::size_t>(entry - text.begin)};
                --left;
            }
        }
    }
    return entries;
}

variable_entries find_binary_entries(std::string_view tags, bool two_byte_codes) {
    variable_entries entries{};
    std::size_t left = entries.size();
    const char* const end = tags.data() + tags.size();
    binary_tag tag{};
    // Only a name's tag matters. A tag that the window cuts ends the walk: a
    // variable not yet found lies past the window, as in a text drawing.
    constexpr tag_stops names{
        no_code, {variable_name_code.number, variable_name_code.number}, &heads_of_names};
    for (const char* at = tags.data();
         left > 0 && (at = walk_tags(at, end, two_byte_codes, names, tag)) != nullptr;) {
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

header_value text_value(text_window& text, std::size_t start, const value_component& component) {
    const group_code& wanted = component.code;
    const char* at = text.begin + start;
    text_pair pair;
    for (;;) {
        // The search passes over the window's bytes, not the text's: a pair
        // whose code cannot matter gives the same outcome whether the text
        // holds it or not. Only a pair that may matter is read as one, which
        // looks for the text's end as far as that pair.
        at = pass_over_pairs(at, text.limit, component.endings);
        // A line without its end may have been cut by the window or a
        // Ctrl-Z: it cannot be trusted to be whole.
        if (!next_pair(text, at, pair) || ends_entry(pair.code)) {
            return no_pair;
        }
        if (wanted.is(pair.code)) {
            return found_value(pair.value);
        }
    }
}

header_value binary_value(std::string_view tags, std::size_t start, bool two_byte_codes,
                          const group_code& wanted) {
    const char* const end = tags.data() + tags.size();
    binary_tag tag{};
    // Only the wanted code's tag and those that end the entry matter: the
    // one is a double, the others strings.
    const tag_stops stops{wanted.number, {entry_end_codes[0].number, entry_end_codes[1].number}};
    for (const char* at = tags.data() + start;
         (at = walk_tags(at, end, two_byte_codes, stops, tag)) != nullptr &&
         !ends_entry(tag.code);) {
        if (tag.code == wanted.number && tag.value.size() == sizeof(double)) {
            // The digits go straight into the value's buffer, which has
            // room for the 32 characters format_double may write.
            static_assert(std::tuple_size_v<decltype(value_buffer)> >= 32);
            const std::uint64_t bits = little_endian<std::uint64_t>(tag.value.data());
            const std::size_t length = format_double(bits, value_buffer.data());
            return {lookup_outcome::found, {value_buffer.data(), length}};
        }
    }
    return no_pair;
}

}  // namespace

variable_entries find_variable_entries(drawing_view& drawing) {
    if (drawing.form == drawing_form::text) {
        return find_text_entries(drawing.text);
    }
    return find_binary_entries(drawing.tags, drawing.two_byte_codes);
}

header_value value_in_entry(drawing_view& drawing, const variable_entry& entry,
                            const value_component& component) {
    if (!entry.found) {
        return {lookup_outcome::absent, {}};
    }
    if (drawing.form == drawing_form::text) {
        return text_value(drawing.text, entry.start, component);
    }
    return binary_value(drawing.tags, entry.start, drawing.two_byte_codes, component.code);
}
