#include "binary_dxf.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

enum class value_type { float64, int16, int32, int64, byte, chunk, string };

// The DXF reference's group-code ranges.
value_type type_of(std::uint16_t code) {
    const auto in = [code](int low, int high) { return code >= low && code <= high; };
    if (in(10, 59) || in(110, 149) || in(210, 239) || in(460, 469) || in(1010, 1059)) {
        return value_type::float64;
    }
    if (in(60, 79) || in(170, 179) || in(270, 289) || in(370, 389) || in(400, 409) ||
        in(1060, 1070)) {
        return value_type::int16;
    }
    if (in(90, 99) || in(420, 429) || in(440, 459) || code == 1071) {
        return value_type::int32;
    }
    if (in(160, 169)) {
        return value_type::int64;
    }
    if (in(290, 299)) {
        return value_type::byte;
    }
    if (in(310, 319) || code == 1004) {
        return value_type::chunk;
    }
    return value_type::string;
}

std::uint16_t two_bytes(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

}  // namespace

bool has_two_byte_codes(std::string_view tags) {
    using namespace std::string_view_literals;
    if (tags.starts_with("\0SECTION\0"sv)) {
        return false;
    }
    if (tags.starts_with("\0\0SECTION\0"sv)) {
        return true;
    }
    // The name, then code 1 in one byte or two, then the version.
    constexpr std::string_view name = "$ACADVER\0"sv;
    const std::size_t at = tags.find(name);
    if (at == std::string_view::npos) {
        return false;
    }
    std::string_view after = tags.substr(at + name.size());
    if (after.starts_with("\1\0"sv)) {
        after.remove_prefix(2);
    } else if (after.starts_with("\1"sv)) {
        after.remove_prefix(1);
    } else {
        return false;
    }
    return after.substr(0, 6) > "AC1009";
}

tag_outcome next_tag(tag_cursor& cursor, binary_tag& tag) {
    const std::string_view tags = cursor.tags;
    std::size_t at = cursor.position;
    if (at >= tags.size()) {
        return tag_outcome::end;
    }
    std::size_t code_width = cursor.two_byte_codes ? 2 : 1;
    if (!cursor.two_byte_codes && static_cast<unsigned char>(tags[at]) == 255) {
        code_width = 3;
    }
    if (tags.size() - at < code_width) {
        return tag_outcome::cut;
    }
    tag.code = code_width == 1 ? static_cast<unsigned char>(tags[at])
                               : two_bytes(tags, at + code_width - 2);
    at += code_width;

    std::size_t length = 0;
    switch (type_of(tag.code)) {
        case value_type::float64: length = 8; break;
        case value_type::int16: length = 2; break;
        case value_type::int32: length = 4; break;
        case value_type::int64: length = 8; break;
        case value_type::byte: length = 1; break;
        case value_type::chunk:
            if (at >= tags.size()) {
                return tag_outcome::cut;
            }
            length = static_cast<unsigned char>(tags[at++]);
            break;
        case value_type::string: {
            const std::size_t end = tags.find('\0', at);
            if (end == std::string_view::npos) {
                return tag_outcome::cut;
            }
            tag.value = tags.substr(at, end - at);
            cursor.position = end + 1;
            return tag_outcome::tag;
        }
    }
    if (tags.size() - at < length) {
        return tag_outcome::cut;
    }
    tag.value = tags.substr(at, length);
    cursor.position = at + length;
    return tag_outcome::tag;
}

std::size_t format_double(double value, char* text) {
    char* out = text;
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return 3;
    }
    if (std::signbit(value)) {
        *out++ = '-';
        value = -value;
    }
    if (std::isinf(value)) {
        std::memcpy(out, "inf", 3);
        return static_cast<std::size_t>(out - text) + 3;
    }
    // The shortest round-trip digits, d.ddde±x, then laid out again.
    char scientific[32];
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, value,
                                       std::chars_format::scientific);
    const std::string_view form(scientific, static_cast<std::size_t>(written.ptr - scientific));
    const std::size_t e = form.find('e');
    char digits[20];
    std::size_t digit_count = 0;
    for (const char c : form.substr(0, e)) {
        if (c != '.') {
            digits[digit_count++] = c;
        }
    }
    int exponent = 0;
    const std::string_view exponent_text = form.substr(e + 1);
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
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) {
            *out++ = '0';
        }
        out = std::to_chars(out, out + 4, magnitude).ptr;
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
