// Binary DXF, as AutoCAD and other writers save it: after the sentinel, tags
// of a group code and a value whose type follows from the code.
//     R12 and older: 1-byte codes; 255 escapes a 2-byte little-endian code.
//     R13 on: 2-byte little-endian codes.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

struct binary_tag {
    std::uint16_t code;
    std::string_view value;  // the value's bytes; a string without its NUL
};

// Tells the code width from the first tag, which opens a drawing with code
// 0 or 9: with 1-byte codes the byte after the code is the value's first
// character (S or $), with 2-byte codes it is the code's second byte, 0.
inline bool has_two_byte_codes(std::string_view tags) {
    return tags.size() >= 2 && tags[1] == '\0';
}

// A value's size by its group code, from the DXF reference's group-code
// ranges: 8 for a double or an 8-byte integer, 4, 2 or 1 for the other
// integers; chunk_value for a length byte and that many bytes; string_value
// for a NUL-terminated string, as every code from 1072 on.
inline constexpr std::uint8_t string_value = 0xfe;
inline constexpr std::uint8_t chunk_value = 0xff;
extern const std::array<std::uint8_t, 1072> value_sizes;

inline std::uint8_t value_size(unsigned code) {
    return code < value_sizes.size() ? value_sizes[code] : string_value;
}

// The unsigned number in the bytes at `bytes`, lowest byte first, on a host
// of either byte order; a compiler for a little-endian one makes it one load.
// A 32-bit target that optimizes for size keeps a double's loop a loop: on a
// little-endian host its eight bytes are a copy, the compiler's own (the
// freestanding DOS build would call memcpy).
template <typename number>
constexpr number little_endian(const char* bytes) {
    if constexpr (sizeof(number) == 8 && std::endian::native == std::endian::little) {
        if (!std::is_constant_evaluated()) {
            number value;
            __builtin_memcpy(&value, bytes, sizeof value);
            return value;
        }
    }
    number value = 0;
    for (std::size_t i = sizeof value; i > 0; --i) {
        value = static_cast<number>(value << 8 | static_cast<unsigned char>(bytes[i - 1]));
    }
    return value;
}

// Reads a string value at `at` into `tag` and returns where the next tag
// starts, or nullptr when `end` comes before the string's NUL.
inline const char* read_string(const char* at, const char* end, binary_tag& tag) {
    const void* const nul = std::memchr(at, '\0', static_cast<std::size_t>(end - at));
    if (nul == nullptr) {
        return nullptr;
    }
    tag.value = std::string_view(at, static_cast<std::size_t>(static_cast<const char*>(nul) - at));
    return tag.value.data() + tag.value.size() + 1;
}

// Reads the tag at `at` and returns where the next tag starts, or nullptr
// when no whole tag lies before `end`.
inline const char* read_tag(const char* at, const char* end, bool two_byte_codes, binary_tag& tag) {
    unsigned code = 0;
    if (!two_byte_codes) {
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

    std::size_t length = value_size(code);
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

// A binary double, given as its 64 bits, as text, laid out as Python's
// repr lays it out (and so ezdxf's ASCII writer): the shortest digits that
// read back as the same double, fixed from 1e-4 up to below 1e16, with ".0"
// on whole numbers; otherwise as a power of ten with at least two exponent
// digits. 48.0, 0.30000000000000004, 1e-05, 1e+16, -0.0, nan, inf. `text`
// has room for 32 characters; returns the length. The double stays in an
// integer: no floating-point instruction touches it.
std::size_t format_double(std::uint64_t bits, char* text);
