// A run's reading and lookups against the plain rules: shared by the
// differential test and the lookup fuzz targets.
#pragma once

#include "drawing.h"
#include "header_lookup.h"
#include "reference_rules.h"
#include "text_mode.h"

#include <string>
#include <string_view>

namespace reference {

inline outcome as_reference(lookup_outcome tool_outcome) {
    switch (tool_outcome) {
        case lookup_outcome::found: return outcome::found;
        case lookup_outcome::absent: return outcome::absent;
        case lookup_outcome::missing_entry: break;
    }
    return outcome::missing_entry;
}

// The lines the tool reads from a text drawing's body, in the plain rules'
// form: LF after each but the last.
inline std::string tool_lines(std::string_view body) {
    line_cursor cursor{body};
    std::string lines;
    std::string_view line;
    while (next_line(cursor, line)) {
        lines.append(line);
        lines += '\n';
    }
    return lines.append(body.substr(cursor.position));
}

// `window` is what the tool read of the file `raw`. True when the tool and
// the plain rules agree on the text's lines, on whether the file is a
// drawing, and on the outcome and value of each lookup, and no value holds
// an LF or exceeds 79 characters. Counts the plain outcomes in `seen`
// (indexed by outcome, then 3 for "not a drawing") when it is given.
inline bool run_agrees(std::string_view window, std::string_view raw, int* seen = nullptr) {
    const drawing_view drawing = view_drawing(window);
    const bool binary = raw.substr(0, binary_sentinel.size()) == binary_sentinel;
    if ((drawing.form == drawing_form::binary) != binary) {
        return false;
    }
    const std::string text = binary ? "" : drawing_text(raw);
    if (!binary && tool_lines(drawing.body) != text) {
        return false;
    }
    const wanted_entries entries = find_wanted_entries(drawing);
    bool agree = true;
    bool any_found = false;
    for (std::size_t i = 0; i < wanted_values.size(); ++i) {
        const wanted_value& each = wanted_values[i];
        const header_value value = value_in_entry(drawing, entries[i], each.group_code);
        const lookup expected =
            binary ? find_binary(raw, each.name, std::stoi(std::string(each.group_code)))
                   : find(text, each.name, each.group_code);
        any_found = any_found || expected.result != outcome::absent;
        if (seen != nullptr) {
            ++seen[static_cast<int>(expected.result)];
        }
        agree = agree && as_reference(value.outcome) == expected.result &&
                value.value == expected.value && value.value.find('\n') == std::string_view::npos &&
                value.value.size() <= 79;
    }
    const bool refused = !binary && not_a_drawing(text, any_found);
    if (seen != nullptr && refused) {
        ++seen[3];
    }
    return agree && is_not_a_drawing(drawing, entries) == refused;
}

}  // namespace reference
