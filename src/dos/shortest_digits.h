// The shortest digits of a double for a build without the C++ library's
// compiled part: the DOS program, whose std::to_chars is made from this.
#pragma once

#include <cstddef>

// Writes `value` as std::to_chars(first, last, value,
// std::chars_format::scientific) writes it, the shortest digits that read
// back as the same double: 4.8e+01, 3.0000000000000004e-01, -5e-324, 0e+00,
// inf, nan, with a minus sign for a sign bit that is set, NaN's too. Returns the end of what was
// written, or nullptr when the 24 characters it may need do not fit between `first` and `last`.
char* shortest_scientific(char* first, const char* last, double value);
