// The layout of a binary double, through whichever shortest-digits seam
// the test program is linked with: the C++ library's in dmqel_tests, the
// DOS build's in dos_digits_tests.
#include "binary_dxf.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

TEST(FormatDouble, LaidOutAsPythonRepr) {
    struct double_case {
        double value;
        const char* text;
    };
    const double_case cases[] = {
        {48.0, "48.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-20, "1e-20"},
        {-3.5e20, "-3.5e+20"},
        {1e16, "1e+16"},
        {1e100, "1e+100"},
        {1e-100, "1e-100"},
        {1e15, "1000000000000000.0"},
        {123456789012345678.0, "1.2345678901234568e+17"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {120.0, "120.0"},
        {0.5, "0.5"},
        // Whole numbers on both sides of 2^53, where doubles become 2 apart,
        // and a half next to them.
        {-1000.0, "-1000.0"},
        {9007199254740991.0, "9007199254740991.0"},
        {9007199254740992.0, "9007199254740992.0"},
        {9007199254740994.0, "9007199254740994.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {2251799813685247.5, "2251799813685247.5"},
        {1e22, "1e+22"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        // Told from the bits: a NaN with its sign bit or a payload, the
        // smallest subnormal below zero.
        {std::bit_cast<double>(std::uint64_t{0xfff8000000000001}), "nan"},
        {-5e-324, "-5e-324"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const double_case& each : cases) {
        char text[32];
        EXPECT_EQ(std::string(text, format_double(std::bit_cast<std::uint64_t>(each.value), text)),
                  each.text);
    }
}
