// Binary DXF, as AutoCAD and other writers save it: after the sentinel, tags
// of a group code and a value whose type follows from the code.
//     R12 and older: 1-byte codes; 255 escapes a 2-byte little-endian code.
//     R13 on: 2-byte little-endian codes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// A value's size by its group code, from the DXF reference's group-code
// ranges: 8 for a double or an 8-byte integer, 4, 2 or 1 for the other
// integers; chunk_value for a length byte and that many bytes; string_value
// for a NUL-terminated string, as every code from 1072 on.
inline constexpr std::uint8_t string_value = 0;
inline constexpr std::uint8_t chunk_value = 0xff;
inline constexpr std::size_t value_size_codes = 1072;
extern const std::array<std::uint8_t, value_size_codes> value_sizes;

// Reads the tag at `at`, which must lie before the end of `tags`, and
// moves `at` past it. False when the end of `tags` cuts the tag. A template
// on the code width, so that the walk over a window's tags, which every run
// makes, tests the width once and not per tag.
template <bool two_byte_codes>
inline bool read_tag(std::string_view tags, std::size_t& at, binary_tag& tag) {
    const char* const bytes = tags.data();
    const std::size_t size = tags.size();
    unsigned code = static_cast<unsigned char>(bytes[at]);
    if (two_byte_codes || code == 255) {
        const std::size_t width = two_byte_codes ? 2 : 3;
        if (size - at < width) {
            return false;
        }
        code = static_cast<unsigned char>(bytes[at + width - 2]) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + width - 1])) << 8;
        at += width;
    } else {
        at += 1;
    }
    tag.code = static_cast<std::uint16_t>(code);

    std::size_t length = code < value_size_codes ? value_sizes[code] : string_value;
    if (length == string_value) {
        // Without a NUL the string runs to the end and one past it: cut.
        const void* nul = std::memchr(bytes + at, '\0', size - at);
        length = nul == nullptr
                     ? size - at
                     : static_cast<std::size_t>(static_cast<const char*>(nul) - (bytes + at));
        tag.value = std::string_view(bytes + at, length);
        at += length + 1;
        return at <= size;
    }
    if (length == chunk_value) {
        if (at == size) {
            return false;
        }
        length = static_cast<unsigned char>(bytes[at++]);
    }
    tag.value = std::string_view(bytes + at, length < size - at ? length : size - at);
    at += length;
    return at <= size;
}

inline tag_outcome next_tag(tag_cursor& cursor, binary_tag& tag) {
    if (cursor.position >= cursor.tags.size()) {
        return tag_outcome::end;
    }
    const bool whole = cursor.two_byte_codes ? read_tag<true>(cursor.tags, cursor.position, tag)
                                             : read_tag<false>(cursor.tags, cursor.position, tag);
    return whole ? tag_outcome::tag : tag_outcome::cut;
}

// A binary double as text, laid out as Python's repr lays it out (and so
// ezdxf's ASCII writer): the shortest digits that read back as the same
// double, fixed from 1e-4 up to below 1e16, with ".0" on whole numbers;
// otherwise as a power of ten with at least two exponent digits. 48.0,
// 0.30000000000000004, 1e-05, 1e+16, -0.0, nan, inf. `text` has room for 32
// characters; returns the length.
std::size_t format_double(double value, char* text);
