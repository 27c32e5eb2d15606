// Binary DXF, as AutoCAD and other writers save it: after the sentinel, tags
// of a group code and a value whose type follows from the code.
//     R12 and older: 1-byte codes; 255 escapes a 2-byte little-endian code.
//     R13 on: 2-byte little-endian codes.
#pragma once

#include "byte_search.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

struct binary_tag {
    std::uint16_t code;
    std::string_view value;  // the value's bytes; a string without its NUL
};

// Tells the code width from the first tag, (0, SECTION), in either width, or
// else from the $ACADVER value: AC1009 (R12) and older have 1-byte codes. A
// drawing that shows neither is taken for R12, as DXF readers take it.
bool has_two_byte_codes(std::string_view tags);

// A value's size by its group code, from the DXF reference's group-code
// ranges: 8 for a double or an 8-byte integer, 4, 2 or 1 for the other
// integers; chunk_value for a length byte and that many bytes; string_value
// for a NUL-terminated string, as every code from 1072 on, and name_value
// for code 9's string, a variable's name. The table holds every 2-byte
// code, so that the walk looks a code up without testing its range.
inline constexpr std::uint8_t string_value = 0xfd;
inline constexpr std::uint8_t name_value = 0xfe;
inline constexpr std::uint8_t chunk_value = 0xff;
inline constexpr unsigned value_size_codes = 65536;
extern const std::array<std::uint8_t, value_size_codes> value_sizes;

// The unsigned number in the bytes at `bytes`, lowest byte first.
template <typename number>
inline number little_endian(const char* bytes) {
    number value = 0;
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (std::endian::native == std::endian::big) {
        number swapped = 0;
        for (std::size_t i = 0; i < sizeof value; ++i) {
            swapped = static_cast<number>(swapped << 8 | (value >> (8 * i) & 0xff));
        }
        value = swapped;
    }
    return value;
}

// Reads a string value at `at` into `tag` and returns where the next tag
// starts, or nullptr when `end` comes before the string's NUL.
inline const char* read_string(const char* at, const char* end, binary_tag& tag) {
    const char* const nul = find_byte(at, end, '\0');
    if (nul == end) {
        return nullptr;
    }
    tag.value = std::string_view(at, static_cast<std::size_t>(nul - at));
    return nul + 1;
}

// Reads the tag at `at` and returns where the next tag starts, or nullptr
// when no whole tag lies before `end`. A template on the code width, so
// that the walk over a window's tags, which every run makes, tests the width
// once and not per tag.
template <bool two_byte_codes>
inline const char* read_tag(const char* at, const char* end, binary_tag& tag) {
    unsigned code = 0;
    if constexpr (!two_byte_codes) {
        if (at == end) {
            return nullptr;
        }
        code = static_cast<unsigned char>(*at++);
    }
    // With 2-byte codes every code is read as R12 reads an escaped one.
    if (two_byte_codes || code == 255) {
        if (end - at < 2) {
            return nullptr;
        }
        code = little_endian<std::uint16_t>(at);
        at += 2;
    }
    tag.code = static_cast<std::uint16_t>(code);

    std::size_t length = value_sizes[code];
    if (length > sizeof(double)) {
        if (length != chunk_value) {
            return read_string(at, end, tag);
        }
        if (at == end) {
            return nullptr;
        }
        length = static_cast<unsigned char>(*at++);  // a chunk's length
    }
    if (static_cast<std::size_t>(end - at) < length) {
        return nullptr;
    }
    tag.value = std::string_view(at, length);
    return at + length;
}

// Passes over the tags from `at` and hands each tag of code 9, a
// variable's name, to `visit_name(name, next)`, `next` being where the tag
// after it starts, until `visit_name` returns true, no bytes are left, or a
// tag is cut by `end`. Every run walks a window of about a thousand tags
// this way, so the loop does without checks it need not make: while a
// 3-byte code and 16 bytes more lie before `end`, a tag's code, a fixed
// value and a string's first 16 bytes are read without checking each
// against `end`. The last bytes, a chunk and a longer string are read as
// read_tag reads them.
template <bool two_byte_codes, typename name_visitor>
inline void walk_names(const char* at, const char* end, name_visitor&& visit_name) {
    constexpr std::ptrdiff_t fast_reach = 3 + 16;
    binary_tag tag{};
    if (end - at >= fast_reach) {
        const char* const last_fast_start = end - fast_reach;
        while (at <= last_fast_start) {
            unsigned code = 0;
            const char* value = nullptr;
            if constexpr (two_byte_codes) {
                code = little_endian<std::uint16_t>(at);
                value = at + 2;
            } else {
                code = static_cast<unsigned char>(*at);
                value = at + 1;
                if (code == 255) {
                    code = little_endian<std::uint16_t>(value);
                    value += 2;
                }
            }
            const unsigned size = value_sizes[code];
            if (size <= sizeof(double)) {
                at = value + size;
                continue;
            }
            if (size == chunk_value) [[unlikely]] {
                if ((at = read_tag<two_byte_codes>(at, end, tag)) == nullptr) {
                    return;
                }
                continue;
            }
            // A string's first 16 bytes lie before `end` here.
            const unsigned nul = first_of_16(value, '\0');
            if (nul < 16) [[likely]] {
                tag.value = std::string_view(value, nul);
                at = value + nul + 1;
            } else if ((at = read_string(value, end, tag)) == nullptr) {
                return;
            }
            if (size == name_value && visit_name(tag.value, at)) {
                return;
            }
        }
    }
    while ((at = read_tag<two_byte_codes>(at, end, tag)) != nullptr) {
        if (tag.code == 9 && visit_name(tag.value, at)) {
            return;
        }
    }
}

// A binary double as text, laid out as Python's repr lays it out (and so
// ezdxf's ASCII writer): the shortest digits that read back as the same
// double, fixed from 1e-4 up to below 1e16, with ".0" on whole numbers;
// otherwise as a power of ten with at least two exponent digits. 48.0,
// 0.30000000000000004, 1e-05, 1e+16, -0.0, nan, inf. `text` has room for 32
// characters; returns the length.
std::size_t format_double(double value, char* text);
