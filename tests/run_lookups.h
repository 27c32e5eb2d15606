// The lookups of a run, as main makes them, over a drawing's window.
#pragma once

#include "drawing.h"
#include "header_lookup.h"

#include <string>
#include <vector>

// Each value in the order written: the value, "(null)" or "<4>"; or
// "<not a drawing>" alone when the run refuses the file.
inline std::vector<std::string> run_lookups(const std::string& window) {
    drawing_view drawing = view_drawing(window);
    const variable_entries entries = find_variable_entries(drawing);
    if (!starts_as_drawing(drawing)) {
        return {"<not a drawing>"};
    }
    // Past a missing pair too, which the run does not go.
    std::vector<std::string> values;
    for_each_value(
        drawing, entries,
        [&values](const header_variable&, const value_component&, const header_value& value) {
            values.emplace_back(value.outcome == lookup_outcome::found    ? std::string(value.value)
                                : value.outcome == lookup_outcome::absent ? "(null)"
                                                                          : "<4>");
            return true;
        });
    return values;
}
