// The searches the lookups' loops spend their time in, over a drawing's
// bytes. The rules that judge what they find are stated once, in the files
// that call them; each search only passes over what those rules could not
// take. Linux and Windows search with the C library and plain loops
// (src/search.cpp); DOS, where a run's own instructions are what a user
// waits for, with the 386's string instructions in loops of its own
// (src/dos/search.cpp).
#pragma once

#include "binary_dxf.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The four bytes of each name a drawing is searched for from the second
// after its '$', the first lowest: "$DIMSCALE" has "IMSC". From the second:
// many names start as a name does ($DIMSAH, $DIMSE1), few go on as one.
// Every name has them.
inline constexpr std::size_t head_offset = 2;
using name_heads = std::array<std::uint32_t, 2>;

// The four bytes at `at` as a name_heads entry.
constexpr std::uint32_t head_at(const char* at) {
    return little_endian<std::uint32_t>(at);
}

// What a text pair's code line may be, told from the line's last three
// bytes before its LF and the one CR before that LF.
struct code_endings {
    // A bit for each byte that ends one of the codes, and for the blanks.
    std::array<std::uint8_t, 32> last_bytes{};
    // For each code, the last three bytes of a line that holds it, the last
    // lowest, a blank, a tab or the LF before the line read as a space: its
    // last two digits and a space before them, or its one digit and a space;
    // `masks` leave out the byte that a one-digit code does not fix.
    std::array<std::uint32_t, 3> endings{};
    std::array<std::uint32_t, 3> masks{};

    // Whether the code line whose last byte, without the CR, is at `last`
    // can be one of the codes, trimmed of its blanks: it ends in a blank,
    // or as a line of the code ends. `last[-2]` is in the buffer: before a
    // line lies the line before, or the name's.
    bool may_be_code(const char* last) const {
        const auto byte = static_cast<unsigned char>(last[0]);
        if ((last_bytes[byte / 8] >> byte % 8 & 1) == 0) {
            return false;
        }
        if (byte == ' ' || byte == '\t') {
            return true;
        }
        const auto as_blank = [](char c) {
            return static_cast<unsigned char>(c == '\n' || c == '\t' ? ' ' : c);
        };
        const std::uint32_t ending =
            byte | std::uint32_t{as_blank(last[-1])} << 8 | std::uint32_t{as_blank(last[-2])} << 16;
        for (std::size_t i = 0; i < endings.size(); ++i) {
            if ((ending & masks[i]) == endings[i]) {
                return true;
            }
        }
        return false;
    }
};

// The endings of three codes, given as their digits.
constexpr code_endings endings_of(const std::array<std::string_view, 3>& codes) {
    code_endings found;
    const auto mark = [&found](unsigned char byte) {
        found.last_bytes[byte / 8] =
            static_cast<std::uint8_t>(found.last_bytes[byte / 8] | 1 << byte % 8);
    };
    mark(' ');
    mark('\t');
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::string_view code = codes[i];
        const auto digit = [&code](std::size_t from_end) {
            return std::uint32_t{static_cast<unsigned char>(code[code.size() - 1 - from_end])};
        };
        mark(static_cast<unsigned char>(digit(0)));
        if (code.size() == 1) {
            found.endings[i] = digit(0) | std::uint32_t{' '} << 8;
            found.masks[i] = 0xffff;
        } else {
            const std::uint32_t third = code.size() == 2 ? ' ' : digit(2);
            found.endings[i] = digit(0) | digit(1) << 8 | third << 16;
            found.masks[i] = 0xffffff;
        }
    }
    return found;
}

// The first '$' in [from, to) whose head (the four bytes from its
// `head_offset`-th on) is one of `heads`, or null. The five bytes after
// `to` are in the buffer.
const char* find_name_start(const char* from, const char* to, const name_heads& heads);

// The same search, which may look for the text's end on the way, where the
// bytes are a text's from `from` on: it sets `clear` so that no Ctrl-Z or
// NUL lies in [from, clear), and returns null where it finds one before a
// name. The `name_search_reads` bytes after `to` are in the buffer. DOS's
// looks for the three bytes together, as far as names are likely
// (src/dos/search.cpp); the portable one leaves the end to the caller,
// which looks for it where a name stands.
inline constexpr std::size_t name_search_reads = 7;
const char* find_name_and_end(const char* from, const char* to, const name_heads& heads,
                              const char*& clear);

// The codes a walk over binary tags stops at: one whose value has a fixed
// size or is a chunk (no_code for none), and two codes of string values
// (value_size); with `names`, a string only where its head, as a name's, is
// one of them.
inline constexpr std::uint16_t no_code = 0xffff;
struct tag_stops {
    std::uint16_t fixed = no_code;
    std::array<std::uint16_t, 2> strings{};
    const name_heads* names = nullptr;
};

// Whether `tag` is one of `stops`.
inline bool stops_at(const tag_stops& stops, const binary_tag& tag) {
    if (tag.code == stops.fixed && stops.fixed != no_code) {
        return true;
    }
    if (tag.code != stops.strings[0] && tag.code != stops.strings[1]) {
        return false;
    }
    if (stops.names == nullptr) {
        return true;
    }
    if (tag.value.size() < head_offset + 4) {
        return false;
    }
    const std::uint32_t head = head_at(tag.value.data() + head_offset);
    return head == (*stops.names)[0] || head == (*stops.names)[1];
}

// Passes over the tags from `at` (read_tag) up to the first that is one of
// `stops`, reads that into `tag`, and returns where the next tag starts;
// null when no whole tag of them lies before `end`. DOS's walk for names,
// once names grow unlikely, searches ahead for a name's head and walks on
// only where one lies (src/dos/search.cpp).
const char* walk_tags(const char* at, const char* end, bool two_byte_codes, const tag_stops& stops,
                      binary_tag& tag);

// Passes over the whole pairs of lines from `at` up to `to` whose code line
// cannot be any of `codes` (code_endings::may_be_code), and returns the
// start of the first pair that may be one, or of the first pair whose two
// LFs do not both lie before `to`. The bytes are taken as they stand: a
// Ctrl-Z or a NUL is one more byte of a line. `at` starts a line, or the
// text ends there; the three bytes before it are in the buffer.
const char* pass_over_pairs(const char* at, const char* to, const code_endings& codes);
