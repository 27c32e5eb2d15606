// Cutting, comparing and copying byte views without string_view's checked
// members (substr, starts_with), which report a bad position with an
// exception: the tool is built without exceptions, and linking their
// machinery would bring in a heap allocation at start-up.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// The first `count` bytes, or all there are.
inline std::string_view first_bytes(std::string_view bytes, std::size_t count) {
    return {bytes.data(), count < bytes.size() ? count : bytes.size()};
}

// The first `byte` in [from, to), or null: memchr over two pointers.
inline const char* find_byte(const char* from, const char* to, char byte) {
    return static_cast<const char*>(std::memchr(from, byte, static_cast<std::size_t>(to - from)));
}

inline bool begins_with(std::string_view bytes, std::string_view prefix) {
    return first_bytes(bytes, prefix.size()) == prefix;
}

// Copies `bytes` and a NUL into the `room` bytes at `out`. Returns the
// length, or -1 when they do not fit: a cut name would open some other
// file, and a cut number would be another number.
inline std::ptrdiff_t copy_if_fits(std::string_view bytes, char* out, std::size_t room) {
    if (bytes.size() >= room) {
        return -1;
    }
    if (!bytes.empty()) {
        std::memcpy(out, bytes.data(), bytes.size());
    }
    out[bytes.size()] = '\0';
    return static_cast<std::ptrdiff_t>(bytes.size());
}
