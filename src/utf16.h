// UTF-16 text as UTF-8 names: a list file's UTF-16 line on every system,
// and on Windows the arguments and names the system gives as UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes the `count` UTF-16 units that `unit_at(i)` gives as UTF-8 into the
// `room` bytes at `out`, with a NUL after them. Returns the length, or -1
// for a NUL (it would end the name early), a surrogate without its other
// half (it stands for no character, and no name can hold it), or text that
// does not fit: a cut name would open some other file.
template <typename UnitAt>
std::ptrdiff_t utf8_from_utf16(std::size_t count, UnitAt unit_at, char* out, std::size_t room) {
    std::size_t length = 0;
    for (std::size_t at = 0; at < count; ++at) {
        std::uint32_t code = unit_at(at);
        if (code == 0 || (code >= 0xDC00 && code <= 0xDFFF)) {
            return -1;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            const std::uint32_t low = at + 1 < count ? unit_at(at + 1) : 0;
            if (low < 0xDC00 || low > 0xDFFF) {
                return -1;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            ++at;
        }
        const std::size_t bytes = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (length + bytes >= room) {
            return -1;
        }
        // The lead byte's marker bits, then six bits in each continuation
        // byte, the last ones first.
        constexpr unsigned char lead[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
        for (std::size_t last = bytes - 1; last > 0; --last) {
            out[length + last] = static_cast<char>(0x80 | (code & 0x3F));
            code >>= 6;
        }
        out[length] = static_cast<char>(lead[bytes] | code);
        length += bytes;
    }
    out[length] = '\0';
    return static_cast<std::ptrdiff_t>(length);
}
