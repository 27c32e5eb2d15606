// A run's reading and lookups against the plain rules: shared by the
// differential test and the lookup fuzz targets.
#pragma once

#include "byte_view.h"
#include "drawing.h"
#include "header_lookup.h"
#include "reference_rules.h"
#include "text_mode.h"

#include <string>
#include <string_view>

namespace reference {

inline const char* name_of(outcome result) {
    switch (result) {
        case outcome::found: return "found";
        case outcome::absent: return "absent";
        case outcome::missing_entry: break;
    }
    return "no pair";
}

inline outcome as_reference(lookup_outcome tool_outcome) {
    switch (tool_outcome) {
        case lookup_outcome::found: return outcome::found;
        case lookup_outcome::absent: return outcome::absent;
        case lookup_outcome::no_pair: break;
    }
    return outcome::missing_entry;
}

// The lines the tool reads from a text in place, in the plain rules' form:
// LF after each but the last.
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

// The same for a drawing's text, read as the lookups read it: each LF found
// in the window, then the text's end looked for as far as that LF.
inline std::string tool_lines(text_window text) {
    const char* at = text.begin;
    std::string lines;
    for (const char* lf = find_byte(at, text.limit, '\n');
         lf != nullptr && text_reach(text, lf + 1) > lf; lf = find_byte(at, text.limit, '\n')) {
        const bool cr = lf > at && lf[-1] == '\r';
        lines.append(at, static_cast<std::size_t>(lf - at) - (cr ? 1 : 0));
        lines += '\n';
        at = lf + 1;
    }
    const std::string_view whole = whole_text(text);
    return lines.append(at, static_cast<std::size_t>(whole.data() + whole.size() - at));
}

// `window` is what the tool read of the file `raw`. Empty when the tool and
// the plain rules agree on the text's lines, on whether the file is a
// drawing, and on the outcome and value of each lookup, and no value holds
// an LF or exceeds 79 characters; otherwise what differs first, with both
// sides. Counts the plain outcomes in `seen` (indexed by outcome, then 3
// for "not a drawing") when it is given.
inline std::string run_differs(std::string_view window, std::string_view raw, int* seen = nullptr) {
    drawing_view drawing = view_drawing(window);
    const bool binary = raw.substr(0, binary_sentinel.size()) == binary_sentinel;
    if ((drawing.form == drawing_form::binary) != binary) {
        return "the form: the tool reads it as " + std::string(binary ? "text" : "binary") +
               ", the rules do not";
    }
    const std::string text = binary ? "" : drawing_text(raw);
    if (!binary && tool_lines(drawing.text) != text) {
        return "the lines of the text";
    }
    const variable_entries entries = find_variable_entries(drawing);
    std::string difference;
    for_each_value(
        drawing, entries,
        [&](const header_variable& variable, const value_component& component,
            const header_value& value) {
            const std::uint16_t code = component.code.number;
            const lookup expected =
                binary ? find_binary(raw, variable.name, code) : find(text, variable.name, code);
            if (seen != nullptr) {
                ++seen[static_cast<int>(expected.result)];
            }
            if (as_reference(value.outcome) != expected.result || value.value != expected.value ||
                value.value.find('\n') != std::string_view::npos || value.value.size() > 79) {
                difference = std::string(variable.name) + " " + std::to_string(code) +
                             ": the tool gives " + name_of(as_reference(value.outcome)) + " \"" +
                             std::string(value.value) + "\", the rules " +
                             name_of(expected.result) + " \"" + expected.value + "\"";
            }
            return difference.empty();
        });
    if (!difference.empty()) {
        return difference;
    }
    const bool refused = !(binary ? binary_starts_as_drawing(raw) : text_starts_as_drawing(text));
    if (seen != nullptr && refused) {
        ++seen[3];
    }
    if (starts_as_drawing(drawing) == refused) {
        return std::string("whether it is a drawing: the rules say ") + (refused ? "no" : "yes");
    }
    return {};
}

}  // namespace reference
