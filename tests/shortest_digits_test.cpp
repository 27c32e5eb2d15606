// The DOS program's shortest digits ({fmt}'s Dragonbox, built as DOS builds
// it: without a 128-bit integer) against the C++ library's std::to_chars.
#include "shortest_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Without a precision, std::to_chars writes the fewest digits that read back as the same double.
// The longest form takes 24 characters, so 64 cannot run out and the error code is not looked at.
std::string library_form(double value) {
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    return std::string(text, static_cast<std::size_t>(written.ptr - text));
}

std::string dos_form(double value) {
    // Just enough for the longest form: -1.7976931348623157e+308 is a sign, 17 digits, a point and
    // e+308, 24 in all.
    char text[24];
    char* const end =
        shortest_scientific(text, text + sizeof text, std::bit_cast<std::uint64_t>(value));
    // A null end becomes a text that no number has, so it shows as a mismatch.
    return end == nullptr ? "<no room>" : std::string(text, static_cast<std::size_t>(end - text));
}

}  // namespace

TEST(ShortestScientific, EdgesAsTheLibraryWritesThem) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.1 + 0.2,
                                  48.0,
                                  5e-324,
                                  -5e-324,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::bit_cast<double>(std::uint64_t{0x000fffffffffffff})};
    // From the smallest subnormal to the largest finite power of two. At a normal power the double
    // below is usually nearer than the one above.
    for (int power = -1074; power <= 1023; ++power) {
        values.push_back(std::ldexp(1.0, power));
    }
    // 1e-323 is still subnormal; 1e-324 would read as zero, 1e309 as infinity.
    for (int power = -323; power <= 308; ++power) {
        values.push_back(std::strtod(("1e" + std::to_string(power)).c_str(), nullptr));
    }
    // At 2^53 the spacing goes from 1 to 2: k = 1 rounds back to 2^53, k = 3 to 2^53 + 4.
    for (std::int64_t k = -64; k <= 64; ++k) {
        values.push_back(9007199254740992.0 + static_cast<double>(k));
    }
    // Comparing texts lets NaN match itself and tells -0.0 from 0.0.
    for (const double value : values) {
        EXPECT_EQ(dos_form(value), library_form(value)) << std::bit_cast<std::uint64_t>(value);
    }
}

TEST(ShortestScientific, TenMillionRandomDoubles) {
    // Every bit pattern is as likely: all exponents, subnormals among them.
    // A fixed seed: a difference found must show again on the next run.
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp)
    std::mt19937_64 random(20261224);
    int differences = 0;
    // Signs, infinities and NaNs are not filtered out. The tenth difference ends the loop.
    for (int i = 0; i < 10'000'000 && differences < 10; ++i) {
        const double value = std::bit_cast<double>(random());
        const std::string dos = dos_form(value);
        if (dos != library_form(value)) {
            ++differences;
            ADD_FAILURE() << std::bit_cast<std::uint64_t>(value) << ": " << dos << " against "
                          << library_form(value);
        }
    }
}

TEST(ShortestScientific, RefusesTooLittleRoom) {
    // One less than dos_form gives: refused even though 1.0 needs far fewer characters.
    char text[23];
    EXPECT_EQ(shortest_scientific(text, text + sizeof text, std::bit_cast<std::uint64_t>(1.0)),
              nullptr);
}
