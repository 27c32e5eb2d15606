// The shortest decimal form of a double: the fewest digits that read back
// as the same double. Each system's build gives it from its own library:
// src/shortest_decimal.cpp from the C++ library (Linux, Windows), and
// src/dos/shortest_decimal.cpp from {fmt}'s headers, since the DOS build has
// no compiled C++ library.
#pragma once

#include <array>
#include <cstdint>

// The value is digits × 10^exponent: 48.0 is {"48", 2, 0}, 0.3 is
// {"3", 1, -1}, 1e+16 is {"1", 1, 16}.
struct decimal_form {
    std::array<char, 17> digits{};  // a double needs 17 at the most
    int count = 0;
    int exponent = 0;
};

// The double whose 64 bits are `bits`, which must be positive, finite and
// not zero: the caller settles the sign, NaN, infinity and zero from the
// bits first. Taking the bits, not the double, keeps the value out of the
// coprocessor.
decimal_form shortest_decimal(std::uint64_t bits);
