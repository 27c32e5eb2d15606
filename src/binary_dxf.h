// Binary DXF, as AutoCAD and other writers save it: after the sentinel, tags
// of a group code and a value whose type follows from the code.
//     R12 and older: 1-byte codes; 255 escapes a 2-byte little-endian code.
//     R13 on: 2-byte little-endian codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct binary_tag {
    std::uint16_t code;
    std::string_view value;  // the value's bytes; a string without its NUL
};

enum class tag_outcome {
    tag,  // a whole tag was read
    end,  // no bytes are left
    cut,  // the bytes end inside a tag
};

struct tag_cursor {
    std::string_view tags;
    std::size_t position = 0;
    bool two_byte_codes = false;
};

// Tells the code width from the first tag, (0, SECTION), in either width, or
// else from the $ACADVER value: AC1009 (R12) and older have 1-byte codes. A
// drawing that shows neither is taken for R12, as DXF readers take it.
bool has_two_byte_codes(std::string_view tags);

tag_outcome next_tag(tag_cursor& cursor, binary_tag& tag);

// A binary double as text, laid out as Python's repr lays it out (and so
// ezdxf's ASCII writer): the shortest digits that read back as the same
// double, fixed from 1e-4 up to below 1e16, with ".0" on whole numbers;
// otherwise as a power of ten with at least two exponent digits. 48.0,
// 0.30000000000000004, 1e-05, 1e+16, -0.0, nan, inf. `text` has room for 32
// characters; returns the length.
std::size_t format_double(double value, char* text);
