// Builds binary DXF drawings for the tests, in the R12 form (1-byte group
// codes, 255 escaping a 2-byte one) or the R13-and-later form (2-byte codes).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Each call appends to `bytes` and returns the builder, so tags chain in file order. Nothing
// checks the sequence, which lets tests build cut or broken drawings.
struct binary_drawing {
    bool r12;
    // The length is given because the sentinel ends in a NUL, which a plain literal would lose.
    std::string bytes = std::string("AutoCAD Binary DXF\r\n\x1a\0", 22);

    binary_drawing& code(int code) {
        // 255 itself takes the escape, since its byte is the escape mark. In R12, 370 (0x172)
        // becomes FF 72 01.
        if (r12 && code < 255) {
            bytes += static_cast<char>(code);
            return *this;
        }
        if (r12) {
            bytes += '\xff';
        }
        bytes += static_cast<char>(code & 0xff);
        bytes += static_cast<char>(code >> 8);
        return *this;
    }
    binary_drawing& text(int group_code, std::string_view value) {
        code(group_code);
        bytes.append(value);
        bytes += '\0';
        return *this;
    }
    binary_drawing& real(int group_code, double value) {
        code(group_code);
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        // Low byte first, whatever the byte order of the machine.
        for (int i = 0; i < 8; ++i) {
            bytes += static_cast<char>(bits >> (8 * i) & 0xff);
        }
        return *this;
    }
    binary_drawing& raw(int group_code, std::string_view value) {
        code(group_code);
        bytes.append(value);
        return *this;
    }
    // (0, SECTION), (2, HEADER), ($ACADVER, version)
    binary_drawing& header(std::string_view version) {
        return text(0, "SECTION").text(2, "HEADER").text(9, "$ACADVER").text(1, version);
    }
    binary_drawing& variable(std::string_view name) { return text(9, name); }
};
