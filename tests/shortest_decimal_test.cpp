// The DOS program's shortest digits ({fmt}'s Dragonbox, built as DOS builds
// it: without a 128-bit integer) against the C++ library's, which Linux and
// Windows use. This test program links the DOS seam under its own name and
// the hosted one under another (tests/CMakeLists.txt).
#include "shortest_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

decimal_form hosted_shortest_decimal(std::uint64_t bits);

namespace {

std::string as_text(const decimal_form& form) {
    return std::string(form.digits.data(), static_cast<std::size_t>(form.count)) + "e" +
           std::to_string(form.exponent);
}

// What the seam is given: positive, finite and not zero.
bool is_given(std::uint64_t bits) {
    const std::uint64_t exponent = bits >> 52 & 0x7ff;
    return bits >> 63 == 0 && exponent != 0x7ff && bits != 0;
}

}  // namespace

TEST(ShortestDecimal, EdgesAsTheLibraryGivesThem) {
    std::vector<double> values = {0.1 + 0.2,
                                  48.0,
                                  5e-324,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max(),
                                  std::bit_cast<double>(std::uint64_t{0x000fffffffffffff})};
    for (int power = -1074; power <= 1023; ++power) {
        values.push_back(std::ldexp(1.0, power));
    }
    for (int power = -323; power <= 308; ++power) {
        values.push_back(std::strtod(("1e" + std::to_string(power)).c_str(), nullptr));
    }
    for (std::int64_t k = -64; k <= 64; ++k) {
        values.push_back(9007199254740992.0 + static_cast<double>(k));
    }
    for (const double value : values) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        EXPECT_EQ(as_text(shortest_decimal(bits)), as_text(hosted_shortest_decimal(bits))) << bits;
    }
    EXPECT_EQ(as_text(shortest_decimal(std::bit_cast<std::uint64_t>(48.0))), "48e0");
    EXPECT_EQ(as_text(shortest_decimal(std::bit_cast<std::uint64_t>(1e16))), "1e16");
    EXPECT_EQ(as_text(shortest_decimal(std::bit_cast<std::uint64_t>(0.3))), "3e-1");
}

// Whole numbers take their own path: small ones, each power of two and ten
// and its neighbours, and the numbers around 2^53, where the path ends, and
// their halves, which are not whole.
TEST(ShortestDecimal, WholeNumbersAsTheLibraryGivesThem) {
    std::vector<double> values;
    for (int n = 1; n <= 100'000; ++n) {
        values.push_back(n);
        values.push_back(n + 0.5);
    }
    for (int power = 0; power <= 60; ++power) {
        for (int k = -3; k <= 3; ++k) {
            values.push_back(std::ldexp(1.0, power) + k);
        }
    }
    for (int power = 1; power <= 21; ++power) {
        const double power_of_ten = std::strtod(("1e" + std::to_string(power)).c_str(), nullptr);
        values.insert(values.end(), {power_of_ten - 1, power_of_ten, power_of_ten + 1,
                                     power_of_ten * 7, power_of_ten * 123});
    }
    for (const double value : values) {
        if (value < 1) {
            continue;
        }
        const auto bits = std::bit_cast<std::uint64_t>(value);
        ASSERT_EQ(as_text(shortest_decimal(bits)), as_text(hosted_shortest_decimal(bits))) << bits;
    }
    EXPECT_EQ(as_text(shortest_decimal(std::bit_cast<std::uint64_t>(1.0))), "1e0");
    EXPECT_EQ(as_text(shortest_decimal(std::bit_cast<std::uint64_t>(1200.0))), "12e2");
    EXPECT_EQ(as_text(shortest_decimal(std::bit_cast<std::uint64_t>(9007199254740991.0))),
              "9007199254740991e0");
}

TEST(ShortestDecimal, TenMillionRandomDoubles) {
    // Every bit pattern is as likely: all exponents, subnormals among them.
    // A fixed seed: a difference found must show again on the next run.
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp)
    std::mt19937_64 random(20261224);
    int compared = 0;
    while (compared < 10'000'000) {
        const std::uint64_t bits = random() & ~(std::uint64_t{1} << 63);
        if (!is_given(bits)) {
            continue;
        }
        ++compared;
        const std::string dos = as_text(shortest_decimal(bits));
        const std::string hosted = as_text(hosted_shortest_decimal(bits));
        ASSERT_EQ(dos, hosted) << bits;
    }
}
