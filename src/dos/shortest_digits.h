// The shortest digits of a double for a build without the C++ library's
// compiled part: the DOS program, whose std::to_chars is made from this.
#pragma once

#include <cstdint>

// Writes the double whose bits are `bits` as std::to_chars(first, last,
// value, std::chars_format::scientific) writes it: the shortest digits that
// read back as the same double, 4.8e+01, 3.0000000000000004e-01, -5e-324,
// 0e+00, inf, nan, with a minus sign wherever the sign bit is set, on a NaN
// too. Returns the end of what was written, or nullptr when the 24
// characters it may need do not fit between `first` and `last`. It takes
// the bits, not the double, so that no double is held in the coprocessor's
// registers.
char* shortest_scientific(char* first, const char* last, std::uint64_t bits);
