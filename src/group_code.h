// DXF group codes, in the two forms drawings give them: a number in a
// binary drawing, its decimal digits in a text one, where the trimmed line
// must be exactly those digits ("040" and "+40" are not 40).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Made when the program is compiled.
struct group_code {
    std::uint16_t number = 0;
    std::array<char, 5> digits{};
    std::size_t length = 0;

    constexpr group_code() = default;
    // Implicit, so that a table reads {40, '\n'}.
    // cppcheck-suppress noExplicitConstructor
    consteval group_code(std::uint16_t code) : number(code) {
        for (std::uint16_t rest = code; rest > 0 || length == 0; rest /= 10) {
            ++length;
        }
        std::uint16_t rest = code;
        for (std::size_t at = length; at > 0; --at, rest /= 10) {
            digits[at - 1] = static_cast<char>('0' + rest % 10);
        }
    }
    constexpr std::string_view text() const { return {digits.data(), length}; }
    // Whether a trimmed code line is this code: text() == line, compared
    // here, since a code is a few bytes and a call to compare them costs
    // more than they do on DOS.
    constexpr bool is(std::string_view line) const {
        if (line.size() != length) {
            return false;
        }
        for (std::size_t i = 0; i < length; ++i) {
            if (line[i] != digits[i]) {
                return false;
            }
        }
        return true;
    }
};

// A section's start and end, (0, SECTION) and (0, ENDSEC): 0 also ends a
// header variable's entry.
inline constexpr group_code section_code = 0;
// A header variable's name, (9, $DIMSCALE); it ends the entry before it.
inline constexpr group_code variable_name_code = 9;
// A comment, which may come before a drawing's first pair.
inline constexpr group_code comment_code = 999;
