#include "search.h"

#include "byte_view.h"

#include <type_traits>

const char* find_name_start(const char* from, const char* to, const name_heads& heads) {
    for (const char* at = from; (at = find_byte(at, to, '$')) != nullptr; ++at) {
        const std::uint32_t head = head_at(at + head_offset);
        if (head == heads[0] || head == heads[1]) {
            return at;
        }
    }
    return nullptr;
}

const char* find_name_and_end(const char* from, const char* to, const name_heads& heads,
                              const char*& clear) {
    // The C library's searches for the end bytes are fast enough that two
    // more passes, only as far as a name, cost less than a combined one.
    clear = from;
    return find_name_start(from, to, heads);
}

const char* walk_tags(const char* at, const char* end, bool two_byte_codes, const tag_stops& stops,
                      binary_tag& tag) {
    // In locals: a store to `tag` could otherwise change `stops` for the
    // compiler, which would load them again for every tag. One loop for
    // each code width, so that neither asks for it at every tag.
    const tag_stops wanted = stops;
    // A tag whose code, taken modulo 64, is no stop's is passed over by the
    // test of one bit, which the compiler makes one instruction: most tags
    // are, and three compares of the code cost more.
    const auto bit = [](std::uint16_t code) { return std::uint64_t{1} << (code & 63U); };
    const std::uint64_t may_stop = (wanted.fixed == no_code ? 0 : bit(wanted.fixed)) |
                                   bit(wanted.strings[0]) | bit(wanted.strings[1]);
    const auto walk = [&](auto two_bytes) -> const char* {
        binary_tag read{};
        while ((at = read_tag(at, end, two_bytes, read)) != nullptr) {
            if ((may_stop >> (read.code & 63U) & 1U) != 0 && stops_at(wanted, read)) {
                tag = read;
                return at;
            }
        }
        return nullptr;
    };
    return two_byte_codes ? walk(std::true_type{}) : walk(std::false_type{});
}

const char* pass_over_pairs(const char* at, const char* to, const code_endings& codes) {
    // Entry lines are short: a loop finds their ends for less than a call.
    const auto line_end = [to](const char* from) {
        while (from < to && *from != '\n') {
            ++from;
        }
        return from < to ? from : nullptr;
    };
    for (;;) {
        const char* const code_end = line_end(at);
        if (code_end == nullptr) {
            return at;
        }
        // An empty line's last byte is the LF before it, which ends no code.
        const char* last = code_end - 1;
        if (*last == '\r') {
            --last;
        }
        if (codes.may_be_code(last)) {
            return at;
        }
        const char* const value_end = line_end(code_end + 1);
        if (value_end == nullptr) {
            return at;
        }
        at = value_end + 1;
    }
}
