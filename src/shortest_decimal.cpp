// The shortest digits from the C++ library, for Linux and Windows.
#include "shortest_decimal.h"

#include <bit>
#include <charconv>

decimal_form shortest_decimal(std::uint64_t bits) {
    // d.ddde±x, read once: the digits around the point, then the power.
    char text[32];
    const char* const end = std::to_chars(text, text + sizeof text, std::bit_cast<double>(bits),
                                          std::chars_format::scientific)
                                .ptr;
    decimal_form form;
    const char* at = text;
    for (; *at != 'e'; ++at) {
        if (*at != '.') {
            form.digits[static_cast<std::size_t>(form.count++)] = *at;
        }
    }
    const bool negative = at[1] == '-';
    int power = 0;
    for (at += 2; at != end; ++at) {
        power = power * 10 + (*at - '0');
    }
    // The point stood after the first digit.
    form.exponent = (negative ? -power : power) - (form.count - 1);
    return form;
}
