#include "binary_dxf.h"

#include "byte_view.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <utility>

constinit const std::array<std::uint8_t, 1072> value_sizes = [] {
    std::array<std::uint8_t, 1072> sizes{};
    sizes.fill(string_value);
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

bool has_two_byte_codes(std::string_view tags) {
    using namespace std::string_view_literals;
    if (begins_with(tags, "\0SECTION\0"sv)) {
        return false;
    }
    if (begins_with(tags, "\0\0SECTION\0"sv)) {
        return true;
    }
    // The name, then code 1 in one byte or two, then the version.
    constexpr std::string_view name = "$ACADVER\0"sv;
    const std::size_t at = tags.find(name);
    if (at == std::string_view::npos) {
        return false;
    }
    std::string_view after(tags.data() + at + name.size(), tags.size() - at - name.size());
    if (begins_with(after, "\1\0"sv)) {
        after.remove_prefix(2);
    } else if (begins_with(after, "\1"sv)) {
        after.remove_prefix(1);
    } else {
        return false;
    }
    return std::string_view(after.data(), std::min<std::size_t>(after.size(), 6)) > "AC1009";
}

std::size_t format_double(double value, char* text) {
    char* out = text;
    const auto put = [&out](std::string_view word) {
        out = std::copy(word.begin(), word.end(), out);
    };
    // NaN, infinity, the sign and zero are told from the bits: no
    // floating-point comparison, which a coprocessor's emulation can get
    // wrong for a NaN. The magnitude is the double with its sign bit clear.
    constexpr std::uint64_t sign_bit = std::uint64_t{1} << 63;
    constexpr std::uint64_t infinity_bits = 0x7ffULL << 52;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t magnitude = bits & ~sign_bit;
    if (magnitude > infinity_bits) {
        put("nan");
        return 3;
    }
    if ((bits & sign_bit) != 0) {
        *out++ = '-';
    }
    if (magnitude == infinity_bits) {
        put("inf");
        return static_cast<std::size_t>(out - text);
    }
    if (magnitude == 0) {
        put("0.0");
        return static_cast<std::size_t>(out - text);
    }
    // The shortest round-trip digits, d.ddde±x, then laid out again.
    char scientific[32];
    const auto written =
        std::to_chars(scientific, scientific + sizeof scientific, std::bit_cast<double>(magnitude),
                      std::chars_format::scientific);
    const std::string_view form(scientific, static_cast<std::size_t>(written.ptr - scientific));
    const std::size_t e = form.find('e');
    char digits[20];
    std::size_t digit_count = 0;
    for (const char c : std::string_view(form.data(), e)) {
        if (c != '.') {
            digits[digit_count++] = c;
        }
    }
    int exponent = 0;
    const std::string_view exponent_text(form.data() + e + 1, form.size() - e - 1);
    std::from_chars(exponent_text.data() + (exponent_text[0] == '+' ? 1 : 0),
                    exponent_text.data() + exponent_text.size(), exponent);
    // Where the decimal point falls after the first digits.
    const int point = exponent + 1;

    if (point <= -4 || point > 16) {
        *out++ = digits[0];
        if (digit_count > 1) {
            *out++ = '.';
            std::memcpy(out, digits + 1, digit_count - 1);
            out += digit_count - 1;
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int power = exponent < 0 ? -exponent : exponent;
        if (power < 10) {
            *out++ = '0';
        }
        out = std::to_chars(out, out + 4, power).ptr;
    } else if (point <= 0) {
        *out++ = '0';
        *out++ = '.';
        for (int zero = point; zero < 0; ++zero) {
            *out++ = '0';
        }
        std::memcpy(out, digits, digit_count);
        out += digit_count;
    } else {
        const auto whole = static_cast<std::size_t>(point);
        for (std::size_t i = 0; i < whole; ++i) {
            *out++ = i < digit_count ? digits[i] : '0';
        }
        *out++ = '.';
        if (whole < digit_count) {
            std::memcpy(out, digits + whole, digit_count - whole);
            out += digit_count - whole;
        } else {
            *out++ = '0';
        }
    }
    return static_cast<std::size_t>(out - text);
}
