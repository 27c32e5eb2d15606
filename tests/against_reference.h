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
        case lookup_outcome::no_pair: break;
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
    const variable_entries entries = find_variable_entries(drawing);
    bool agree = true;
    bool any_found = false;
    for (std::size_t i = 0; i < header_variables.size(); ++i) {
        const header_variable& variable = header_variables[i];
        for (std::size_t c = 0; c < variable.component_count; ++c) {
            const group_code& code = variable.components[c].code;
            const header_value value = value_in_entry(drawing, entries[i], code);
            const lookup expected = binary ? find_binary(raw, variable.name, code.number)
                                           : find(text, variable.name, code.number);
            any_found = any_found || expected.result != outcome::absent;
            if (seen != nullptr) {
                ++seen[static_cast<int>(expected.result)];
            }
            agree = agree && as_reference(value.outcome) == expected.result &&
                    value.value == expected.value &&
                    value.value.find('\n') == std::string_view::npos && value.value.size() <= 79;
        }
    }
    const bool refused = !binary && not_a_drawing(text, any_found);
    if (seen != nullptr && refused) {
        ++seen[3];
    }
    return agree && is_not_a_drawing(drawing, entries) == refused;
}

}  // namespace reference
