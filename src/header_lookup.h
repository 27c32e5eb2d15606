// Finds the value of one DXF header variable in the start of a drawing.
// A header entry, with LF line ends, is a group-code line 9, the variable's
// name, then for each component a group-code line and a value line:
//       9
//     $INSBASE
//      10
//     0.0
//      20
//     ...
#pragma once

#include <array>
#include <string_view>

enum class lookup_outcome {
    found,          // the value is in value_buffer
    absent,         // the variable's name does not occur in the text
    missing_entry,  // the name occurs, but no complete pair of the code follows it
};

struct header_value {
    lookup_outcome outcome;
    std::string_view value;  // into value_buffer, when found
};

// Receives the value of the latest successful lookup; the next lookup
// overwrites it.
extern std::array<char, 80> value_buffer;

// Looks up `name` (say "$INSBASE") and the value of its component with group
// code `group_code` (say "10").
header_value find_header_value(std::string_view text, std::string_view name,
                               std::string_view group_code);

// Reads the entry whose name starts at `name_position` in `text` and copies
// the value paired with `group_code` into value_buffer.
header_value copy_value_line(std::string_view text, std::size_t name_position,
                             std::string_view group_code);
