#include "shortest_digits.h"

#include <bit>
#include <cstdint>

// {fmt}'s Dragonbox, from its headers alone: it needs only memcpy and the
// 64-bit division helpers. Its assertions would need an abort that a DOS
// program does not have; the routine is well tested without them.
#define FMT_HEADER_ONLY
#define FMT_ASSERT(condition, message) static_cast<void>(0)
#include <fmt/format.h>

// fmt::detail is not {fmt}'s public interface: another version of it must
// fail here, at the build, and be checked again.
static_assert(FMT_VERSION == 90100, "dragonbox::to_decimal was checked with {fmt} 9.1.0");

char* shortest_scientific(char* first, const char* last, std::uint64_t bits) {
    constexpr std::ptrdiff_t longest = 24;  // -1.2345678901234567e-308
    if (last - first < longest) {
        return nullptr;
    }
    char* out = first;
    const auto put = [&out](const char* word) {
        while (*word != '\0') {
            *out++ = *word++;
        }
    };
    const std::uint64_t magnitude = bits & ~(std::uint64_t{1} << 63);
    constexpr std::uint64_t infinity_bits = 0x7ffULL << 52;
    if ((bits >> 63) != 0) {
        *out++ = '-';
    }
    if (magnitude > infinity_bits) {
        put("nan");
        return out;
    }
    if (magnitude == infinity_bits) {
        put("inf");
        return out;
    }
    std::uint64_t significand = 0;
    int exponent = 0;
    if (magnitude != 0) {
        const auto decimal = fmt::detail::dragonbox::to_decimal(std::bit_cast<double>(magnitude));
        significand = decimal.significand;
        exponent = decimal.exponent;
    }

    // The significand's digits, the last one first.
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + significand % 10);
        significand /= 10;
    } while (significand != 0);
    exponent += count - 1;  // for the point after the first digit

    *out++ = digits[--count];
    if (count > 0) {
        *out++ = '.';
        while (count > 0) {
            *out++ = digits[--count];
        }
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int power = exponent < 0 ? -exponent : exponent;
    if (power >= 100) {
        *out++ = static_cast<char>('0' + power / 100);
    }
    *out++ = static_cast<char>('0' + power / 10 % 10);
    *out++ = static_cast<char>('0' + power % 10);
    return out;
}
