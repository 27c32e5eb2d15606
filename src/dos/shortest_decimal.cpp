// The shortest digits for DOS, from {fmt}'s Dragonbox, from its headers
// alone: it needs only memcpy and the 64-bit division helpers of
// runtime.cpp. Its assertions would need an abort that a DOS program does
// not have: tests/shortest_decimal_test.cpp checks the routine against the
// C++ library's digits instead.
#include "shortest_decimal.h"

#include <bit>

#define FMT_HEADER_ONLY
#define FMT_ASSERT(condition, message) static_cast<void>(0)
#include <fmt/format.h>

// fmt::detail is not {fmt}'s public interface: another version of it must
// fail here, at the build, and be checked again.
static_assert(FMT_VERSION == 90100, "dragonbox::to_decimal was checked with {fmt} 9.1.0");

// to_decimal takes a double by value, and a call to it moves that double
// through the coprocessor's registers: flattened into this function, the
// double never leaves the integer registers.
[[gnu::flatten]] decimal_form shortest_decimal(std::uint64_t bits) {
    std::uint64_t significand = 0;
    int exponent = 0;
    // A whole number below 2^53 is its digits less their trailing zeros: any
    // fewer digits are a number at least 1 away, and half the distance to
    // the next double is at most 0.5. Drawings hold many (1.0, 100.0), and
    // this costs a few divisions where Dragonbox costs some hundred
    // instructions.
    constexpr int fraction_bits = 52;
    constexpr std::uint64_t hidden_bit = std::uint64_t{1} << fraction_bits;
    const auto power = static_cast<int>(bits >> fraction_bits) - 1023;  // the sign is clear
    const std::uint64_t mantissa = (bits & (hidden_bit - 1)) | hidden_bit;
    const int below_point = fraction_bits - power;
    if (power >= 0 && power <= fraction_bits &&
        (mantissa & ((std::uint64_t{1} << below_point) - 1)) == 0) {
        significand = mantissa >> below_point;
        for (std::uint64_t tenth = significand / 10; tenth * 10 == significand;
             tenth = significand / 10) {
            significand = tenth;
            ++exponent;
        }
    } else {
        const auto decimal = fmt::detail::dragonbox::to_decimal(std::bit_cast<double>(bits));
        significand = decimal.significand;
        exponent = decimal.exponent;
    }
    // The significand's digits, the last one first.
    std::array<char, 17> reversed{};
    int count = 0;
    for (std::uint64_t rest = significand; rest != 0; ++count) {
        const std::uint64_t tenth = rest / 10;
        reversed[static_cast<std::size_t>(count)] = static_cast<char>('0' + (rest - tenth * 10));
        rest = tenth;
    }
    decimal_form form;
    form.count = count;
    form.exponent = exponent;
    for (int i = 0; i < count; ++i) {
        form.digits[static_cast<std::size_t>(i)] =
            reversed[static_cast<std::size_t>(count - 1 - i)];
    }
    return form;
}
