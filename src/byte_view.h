// Cutting and comparing byte views without string_view's checked members
// (substr, starts_with), which report a bad position with an exception: the
// tool is built without exceptions, and linking their machinery would bring
// in a heap allocation at start-up.
#pragma once

#include <cstddef>
#include <string_view>

// The first `count` bytes, or all there are.
inline std::string_view first_bytes(std::string_view bytes, std::size_t count) {
    return {bytes.data(), count < bytes.size() ? count : bytes.size()};
}

inline bool begins_with(std::string_view bytes, std::string_view prefix) {
    return first_bytes(bytes, prefix.size()) == prefix;
}
