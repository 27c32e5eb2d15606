// Searching bytes 16 at a time. The binary walk looks for the NUL of every
// string in the window, mostly a few bytes on: a library search costs more
// to set out than it then saves.
#pragma once

#include <experimental/simd>

// Where the first `byte` among the 16 bytes at `bytes` lies, or 16 when
// there is none: one vector comparison on machines that have one.
inline unsigned first_of_16(const char* bytes, char byte) {
    namespace stdx = std::experimental;
    const stdx::fixed_size_simd<char, 16> block(bytes, stdx::element_aligned);
    const auto found = block == byte;
    return stdx::any_of(found) ? static_cast<unsigned>(stdx::find_first_set(found)) : 16;
}

// The first `byte` from `at` on, before `end`; `end` when there is none.
inline const char* find_byte(const char* at, const char* end, char byte) {
    for (; end - at >= 16; at += 16) {
        const unsigned found = first_of_16(at, byte);
        if (found < 16) {
            return at + found;
        }
    }
    while (at != end && *at != byte) {
        ++at;
    }
    return at;
}
