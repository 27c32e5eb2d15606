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

#include <array>
#include <cstddef>
#include <string_view>

enum class lookup_outcome {
    found,          // the value is in value_buffer
    absent,         // the variable does not occur in the window
    missing_entry,  // it occurs, but no whole pair of the code follows in its entry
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

// The three lookups of a run, in the order their values are written.
struct wanted_value {
    std::string_view name;
    std::string_view group_code;
    char separator;  // written after the value
};
inline constexpr std::array<wanted_value, 3> wanted_values{{
    {"$DIMSCALE", "40", '\n'},
    {"$INSBASE", "10", ','},
    {"$INSBASE", "20", '\n'},
}};
using wanted_entries = std::array<variable_entry, wanted_values.size()>;

// Finds the entries of all wanted variables in one pass over the drawing.
// A text variable is the first line that, without the spaces and tabs around
// it, is exactly the name, after a line that is the group code 9 in the same
// way; a binary one is the first tag of code 9 whose string is the name.
wanted_entries find_wanted_entries(const drawing_view& drawing);

// Reads the entry in pairs up to the next variable (code 9) or the end of
// the section (code 0) and copies the value of `group_code` into
// value_buffer: a text value as its line stands, a binary double as text.
header_value value_in_entry(const drawing_view& drawing, const variable_entry& entry,
                            std::string_view group_code);

// True for a text that is no DXF drawing: it holds none of the wanted
// variables, and its first line (after a UTF-8 byte order mark) is not a
// group code, one or more digits with only spaces and tabs around them.
bool is_not_a_drawing(const drawing_view& drawing, const wanted_entries& entries);

// One lookup in a text drawing's searched text: `name` (say "$INSBASE") and
// the value of its component with `group_code` (say "10").
header_value find_header_value(std::string_view text, std::string_view name,
                               std::string_view group_code);
