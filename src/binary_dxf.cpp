/*
 * Supplies the two pieces that tag reading in binary_dxf.h leaves out of line: a size table
 * indexed by group code, and the conversion of a double's bits to text. The table is built at
 * compile time, so it is ready before any start-up code runs. The formatter settles NaN, infinity
 * and zero from the bits, then places the digits from shortest_decimal in one of three layouts. It
 * writes no NUL, so callers must use the returned length.
 */
#include "binary_dxf.h"

#include "shortest_decimal.h"

#include <array>
#include <cstring>
#include <utility>

// The string fill must come first, since the ranges then overwrite it. They do not overlap, so
// their own order is free. Codes in no range, such as 1005, stay strings.
constinit const std::array<std::uint8_t, 1072> value_sizes = [] {
    std::array<std::uint8_t, 1072> sizes{};
    sizes.fill(string_value);
    // Both bounds are inclusive: 1071 is the last slot.
    const auto set = [&sizes](std::size_t low, std::size_t high, std::uint8_t size) {
        for (std::size_t code = low; code <= high; ++code) {
            sizes[code] = size;
        }
    };
    for (const auto& [low, high] :
         {std::pair{10, 59}, {110, 149}, {210, 239}, {460, 469}, {1010, 1059}, {160, 169}}) {
        set(low, high, 8);
    }
    for (const auto& [low, high] :
         {std::pair{60, 79}, {170, 179}, {270, 289}, {370, 389}, {400, 409}, {1060, 1070}}) {
        set(low, high, 2);
    }
    for (const auto& [low, high] : {std::pair{90, 99}, {420, 429}, {440, 459}, {1071, 1071}}) {
        set(low, high, 4);
    }
    set(290, 299, 1);
    set(310, 319, chunk_value);
    set(1004, 1004, chunk_value);
    return sizes;
}();

using namespace std::string_view_literals;

std::size_t format_double(std::uint64_t bits, char* text) {
    char* out = text;
    const auto put = [&out](std::string_view bytes) {
        std::memcpy(out, bytes.data(), bytes.size());
        out += bytes.size();
    };
    // NaN, infinity, the sign and zero are told from the bits; the
    // magnitude is the double with its sign bit clear.
    constexpr std::uint64_t sign_bit = std::uint64_t{1} << 63;
    constexpr std::uint64_t infinity_bits = 0x7ffULL << 52;
    const std::uint64_t magnitude = bits & ~sign_bit;
    // Tested before the sign is written, so a NaN with its sign bit set is still "nan".
    if (magnitude > infinity_bits) {
        put("nan"sv);
        return 3;
    }
    if ((bits & sign_bit) != 0) {
        *out++ = '-';
    }
    if (magnitude == infinity_bits) {
        put("inf"sv);
        return static_cast<std::size_t>(out - text);
    }
    if (magnitude == 0) {
        put("0.0"sv);
        return static_cast<std::size_t>(out - text);
    }
    const decimal_form decimal = shortest_decimal(magnitude);
    const char* const digits = decimal.digits.data();
    const auto count = static_cast<std::size_t>(decimal.count);
    // Where the decimal point falls after the first digits.
    const int point = decimal.count + decimal.exponent;

    // 1e-05 has point -4 and 1e+16 has point 17, so both take this branch; 0.0001 has point -3 and
    // stays fixed.
    if (point <= -4 || point > 16) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            put({digits + 1, count - 1});
        }
        // The power of the first digit, with at least two digits.
        const int exponent = point - 1;
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int power = exponent < 0 ? -exponent : exponent;
        if (power >= 100) {
            *out++ = static_cast<char>('0' + power / 100);
        }
        *out++ = static_cast<char>('0' + power / 10 % 10);
        *out++ = static_cast<char>('0' + power % 10);
    } else if (point <= 0) {
        put("0."sv);
        // Digit 1 with exponent -4 gives point -3: three zeros, then the digit, 0.0001.
        for (int zero = point; zero < 0; ++zero) {
            *out++ = '0';
        }
        put({digits, count});
    } else {
        const auto whole = static_cast<std::size_t>(point);
        // Zeros stand in once the digits run out: digit 1 with exponent 3 gives 1000, then ".0".
        for (std::size_t i = 0; i < whole; ++i) {
            *out++ = i < count ? digits[i] : '0';
        }
        *out++ = '.';
        if (whole < count) {
            put({digits + whole, count - whole});
        } else {
            *out++ = '0';
        }
    }
    return static_cast<std::size_t>(out - text);
}
