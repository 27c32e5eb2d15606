// The tool's reading and lookup rules stated a second time, as plainly as
// possible and apart from the production code, for the differential test and
// the fuzz targets to compare against. Slow and allocating on purpose: it
// only has to be obviously right.
#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

// DOS text mode over a whole file at once: each CR LF pair becomes LF, the
// first Ctrl-Z ends the data.
inline std::string text_mode(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size() && raw[i] != '\x1a'; ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
            continue;
        }
        text += raw[i];
    }
    return text;
}

// What the lookups of a text drawing search: the first 10,000 raw bytes
// (and the 10,001st when it completes a CR LF pair that the window cut), in
// text mode, at most 9,999 characters, up to the first NUL, and then
// without a UTF-8 mark at its start.
inline std::string drawing_text(std::string_view raw) {
    std::size_t window = 10000;
    if (raw.size() > window && raw[window - 1] == '\r' && raw[window] == '\n') {
        ++window;
    }
    std::string text = text_mode(raw.substr(0, std::min(window, raw.size())));
    if (text.size() >= 10000) {
        text.resize(9999);
    }
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        text.resize(nul);
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.erase(0, 3);
    }
    return text;
}

enum class outcome { found, absent, missing_entry };

struct lookup {
    outcome result;
    std::string value;
};

inline std::string trim(std::string line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.erase(0, 1);
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
        line.pop_back();
    }
    return line;
}

// The lines of a text (LF line ends); the last one has no LF after it and
// may be empty.
inline std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        lines.emplace_back(text.substr(start, end - start));
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

// The variable is the first line that is the name after a line that is 9
// (both trimmed); its entry is the (code, value) pairs after it, up to a
// code of 9 or 0; only lines with their LF count as pairs.
inline lookup find(std::string_view text, std::string_view name, int code) {
    const std::vector<std::string> lines = lines_of(text);
    const std::size_t ended = lines.size() - 1;  // lines that have their LF
    std::size_t name_line = 1;
    while (name_line < lines.size() &&
           !(trim(lines[name_line]) == name && trim(lines[name_line - 1]) == "9")) {
        ++name_line;
    }
    if (name_line >= lines.size()) {
        return {outcome::absent, ""};
    }
    for (std::size_t i = name_line + 1; i + 1 < ended; i += 2) {
        const std::string this_code = trim(lines[i]);
        if (this_code == "9" || this_code == "0") {
            break;
        }
        if (this_code == std::to_string(code)) {
            if (lines[i + 1].size() > 79) {
                break;
            }
            return {outcome::found, lines[i + 1]};
        }
    }
    return {outcome::missing_entry, ""};
}

// A text drawing's first pair (in drawing_text), after any pairs of code
// 999, is (0, SECTION) or (9, $name), trimmed, with both of its lines
// ended by their LF.
inline bool text_starts_as_drawing(std::string_view text) {
    const std::vector<std::string> lines = lines_of(text);
    const std::size_t ended = lines.size() - 1;  // lines that have their LF
    std::size_t first = 0;
    while (first + 1 < ended && trim(lines[first]) == "999") {
        first += 2;
    }
    if (first + 1 >= ended) {
        return false;
    }
    const std::string code = trim(lines[first]);
    const std::string value = trim(lines[first + 1]);
    return (code == "0" && value == "SECTION") || (code == "9" && value.substr(0, 1) == "$");
}

// --- binary DXF -------------------------------------------------------------

// Python's repr of a double: the fewest significant digits that read back
// the same, fixed notation for exponents -4 to 15, else d.ddde+XX.
inline std::string python_repr(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // At each number of digits, the value rounded to nearest, down and up
    // (printf follows the rounding mode); the shortest that reads back
    // wins, the nearest first.
    char text[64];
    bool done = false;
    for (int precision = 1; precision <= 17 && !done; ++precision) {
        for (const int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD}) {
            (void)std::fesetround(mode);
            (void)std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
            (void)std::fesetround(FE_TONEAREST);
            if (std::strtod(text, nullptr) == value) {
                done = true;
                break;
            }
        }
    }
    std::string form = text;
    const bool negative = form[0] == '-';
    if (negative) {
        form.erase(0, 1);
    }
    const std::size_t e = form.find('e');
    std::string digits = form.substr(0, e);
    if (digits.size() > 1) {
        digits.erase(1, 1);  // the point
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int exponent = static_cast<int>(std::strtol(form.c_str() + e + 1, nullptr, 10));
    std::string out;
    if (exponent < -4 || exponent >= 16) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) {
            out += "." + digits.substr(1);
        }
        char power[16];
        (void)std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+',
                            std::abs(exponent));
        out += power;
    } else if (exponent < 0) {
        out = "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out = digits + std::string(whole - digits.size(), '0') + ".0";
        } else {
            out = digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return (negative ? "-" : "") + out;
}

struct tag {
    int code;
    std::string value;
};

// The value's size by its group code; -1 for a NUL-terminated string, -2
// for a length byte and that many bytes.
inline int value_size(int code) {
    const auto in = [code](int low, int high) { return low <= code && code <= high; };
    if (in(10, 59) || in(110, 149) || in(210, 239) || in(460, 469) || in(1010, 1059) ||
        in(160, 169)) {
        return 8;
    }
    if (in(60, 79) || in(170, 179) || in(270, 289) || in(370, 389) || in(400, 409) ||
        in(1060, 1070)) {
        return 2;
    }
    if (in(90, 99) || in(420, 429) || in(440, 459) || code == 1071) {
        return 4;
    }
    if (in(290, 299)) {
        return 1;
    }
    if (in(310, 319) || code == 1004) {
        return -2;
    }
    return -1;
}

// The whole tags of the first 10,000 bytes, and whether one was cut.
inline std::vector<tag> binary_tags(std::string_view raw, bool& cut) {
    const std::string data(raw.substr(0, 10000));
    std::size_t at = 22;
    // Two-byte codes when the first tag's second byte is 0: the high byte
    // of code 0 or 9, where a 1-byte code is followed by S or $.
    const bool wide = data.size() > at + 1 && data[at + 1] == '\0';
    std::vector<tag> tags;
    cut = false;
    while (at < data.size()) {
        int code;
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
        if (wide) {
            if (at + 2 > data.size()) {
                cut = true;
                break;
            }
            code = byte(at) | byte(at + 1) << 8;
            at += 2;
        } else if (byte(at) == 255) {
            if (at + 3 > data.size()) {
                cut = true;
                break;
            }
            code = byte(at + 1) | byte(at + 2) << 8;
            at += 3;
        } else {
            code = byte(at);
            at += 1;
        }
        int size = value_size(code);
        if (size == -1) {
            const std::size_t end = data.find('\0', at);
            if (end == std::string::npos) {
                cut = true;
                break;
            }
            tags.push_back({code, data.substr(at, end - at)});
            at = end + 1;
            continue;
        }
        if (size == -2) {
            if (at >= data.size()) {
                cut = true;
                break;
            }
            size = byte(at);
            at += 1;
        }
        if (at + static_cast<std::size_t>(size) > data.size()) {
            cut = true;
            break;
        }
        tags.push_back({code, data.substr(at, static_cast<std::size_t>(size))});
        at += static_cast<std::size_t>(size);
    }
    return tags;
}

inline lookup find_binary(std::string_view raw, std::string_view name, int code) {
    bool cut = false;
    const std::vector<tag> tags = binary_tags(raw, cut);
    std::size_t i = 0;
    while (i < tags.size() && !(tags[i].code == 9 && tags[i].value == name)) {
        ++i;
    }
    if (i == tags.size()) {
        return {outcome::absent, ""};
    }
    for (++i; i < tags.size() && tags[i].code != 9 && tags[i].code != 0; ++i) {
        if (tags[i].code == code) {
            // The eight bytes, lowest first, as the double's bits.
            std::uint64_t bits = 0;
            for (int byte = 7; byte >= 0; --byte) {
                bits = bits << 8 | static_cast<unsigned char>(tags[i].value[byte]);
            }
            double value;
            std::memcpy(&value, &bits, sizeof value);
            return {outcome::found, python_repr(value)};
        }
    }
    return {outcome::missing_entry, ""};
}

// A binary drawing's first tag is (0, SECTION) or (9, $name).
inline bool binary_starts_as_drawing(std::string_view raw) {
    bool cut = false;
    const std::vector<tag> tags = binary_tags(raw, cut);
    return !tags.empty() && ((tags[0].code == 0 && tags[0].value == "SECTION") ||
                             (tags[0].code == 9 && tags[0].value.substr(0, 1) == "$"));
}

// A code point in UTF-8, from the definition: a lead byte that says how
// many continuation bytes follow, then six bits in each of them.
inline std::string utf8_of(std::uint32_t c) {
    const int continuation = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    constexpr unsigned lead[] = {0x00, 0xC0, 0xE0, 0xF0};
    std::string bytes(1, static_cast<char>(lead[continuation] | c >> (6 * continuation)));
    for (int shift = 6 * (continuation - 1); shift >= 0; shift -= 6) {
        bytes += static_cast<char>(0x80 | (c >> shift & 0x3F));
    }
    return bytes;
}

// The first line of a list file as the drawing's name without ".DXF", or
// nothing when it is refused. UTF-16 lines come out as UTF-8; `limit` is the
// name limit with the NUL.
inline std::optional<std::string> list_stem(std::string_view bytes, std::size_t limit) {
    std::string line;
    if (bytes.substr(0, 2) == "\xFF\xFE") {
        std::u16string units;
        std::size_t at = 2;
        for (; at + 1 < bytes.size(); at += 2) {
            units += static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                           static_cast<unsigned char>(bytes[at + 1]) << 8);
        }
        const bool odd = at < bytes.size();
        const std::size_t end = std::min(units.find(u'\x1a'), units.size());
        const std::size_t lf = units.find(u'\n');
        if (lf >= end && (end == 0 || (odd && end == units.size()))) {
            return std::nullopt;
        }
        std::u16string u = units.substr(0, std::min(lf, end));
        if (lf < end && !u.empty() && u.back() == u'\r') {
            u.pop_back();
        }
        for (std::size_t i = 0; i < u.size(); ++i) {
            std::uint32_t c = u[i];
            if (c == 0 || (c >= 0xDC00 && c <= 0xDFFF)) {
                return std::nullopt;
            }
            if (c >= 0xD800 && c <= 0xDBFF) {
                if (i + 1 >= u.size() || u[i + 1] < 0xDC00 || u[i + 1] > 0xDFFF) {
                    return std::nullopt;
                }
                c = 0x10000 + ((c - 0xD800) << 10) + (u[++i] - 0xDC00);
            }
            line += utf8_of(c);
        }
    } else {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
            bytes.remove_prefix(3);
        }
        const std::string text = text_mode(bytes);
        if (text.empty()) {
            return std::nullopt;
        }
        line = text.substr(0, text.find('\n'));
        if (line.find('\0') != std::string::npos) {
            return std::nullopt;
        }
    }
    if (line.size() + 4 >= limit) {
        return std::nullopt;
    }
    return line;
}

}  // namespace reference
