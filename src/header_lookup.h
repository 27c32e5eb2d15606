// Finds the values of DXF header variables in the start of a drawing.
// In a text drawing a header entry is a group-code line 9, the variable's
// name, then for each component a group-code line and a value line:
//       9
//     $INSBASE
//      10
//     0.0
//      20
//     ...
// In a binary drawing it is the same tags: (9, name), then (code, value).
#pragma once

#include "drawing.h"
#include "group_code.h"
#include "search.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The group code 9 of the next variable, and 0, the end of the section,
// end the entry before them.
inline constexpr std::array<group_code, 2> entry_end_codes{variable_name_code, section_code};

// A component of a variable's value and the separator written after it;
// and what a text entry's search passes over while it looks for the code:
// any code line that cannot be the code or end the entry (9 or 0).
struct value_component {
    group_code code;
    char separator = '\0';
    code_endings endings;

    constexpr value_component() = default;
    // Implicit, so that a table reads {40, '\n'}.
    // cppcheck-suppress noExplicitConstructor
    consteval value_component(const group_code& wanted, char after)
        : code(wanted),
          separator(after),
          endings(
              endings_of({wanted.text(), entry_end_codes[0].text(), entry_end_codes[1].text()})) {}
};

// A variable the tool reads, with the components it writes, in order.
struct header_variable {
    std::string_view name;
    std::size_t component_count;
    std::array<value_component, 2> components;
};

// The variables of a run, in the order their values are written.
inline constexpr std::array<header_variable, 2> header_variables{{
    {"$DIMSCALE", 1, {{{40, '\n'}}}},
    {"$INSBASE", 2, {{{10, ','}, {20, '\n'}}}},
}};

enum class lookup_outcome {
    found,   // the value is in value_buffer
    absent,  // the variable does not occur in the window
    // It occurs, but no whole pair of the code follows in its entry, or
    // the value is longer than 79 characters, which is refused whole.
    no_pair,
};

struct header_value {
    lookup_outcome outcome;
    std::string_view value;  // into value_buffer, when found
};

// Receives the value of the latest successful lookup; the next lookup
// overwrites it.
extern std::array<char, 80> value_buffer;

// Where a variable's entry begins: the line or tag after its name.
struct variable_entry {
    bool found = false;
    std::size_t start = 0;
};

// One for each of header_variables, in the same order.
using variable_entries = std::array<variable_entry, header_variables.size()>;

// Finds the entries of all the variables in one pass over the drawing.
// A text variable is the first line that, without the spaces and tabs around
// it, is exactly the name, after a line that is the group code 9 in the same
// way; a binary one is the first tag of code 9 whose string is the name.
variable_entries find_variable_entries(drawing_view& drawing);

// Reads the entry in pairs up to the next variable (code 9) or the end of
// the section (code 0) and copies the value of `code` into value_buffer: a
// text value as its line stands, a binary double as text.
header_value value_in_entry(drawing_view& drawing, const variable_entry& entry,
                            const value_component& component);

// Looks up every component of every variable, in the order they are
// written, and hands each value to `take(variable, component, value)`,
// which returns whether to go on. Each value is in value_buffer only until
// the next.
template <typename value_taker>
void for_each_value(drawing_view& drawing, const variable_entries& entries, value_taker take) {
    for (std::size_t i = 0; i < header_variables.size(); ++i) {
        const header_variable& variable = header_variables[i];
        for (std::size_t c = 0; c < variable.component_count; ++c) {
            const value_component& component = variable.components[c];
            if (!take(variable, component, value_in_entry(drawing, entries[i], component))) {
                return;
            }
        }
    }
}
