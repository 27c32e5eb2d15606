// Reading a file's start: a pipe, a FIFO or a slow device can deliver less
// per read although the file goes on.
#pragma once

#include "platform.h"

#include <cstddef>

// Reads `file` into `buffer` from `length` on, until it holds `size` bytes,
// the file ends, or `enough(length)` is true. False on a read error. Where
// `short_read_ends` (file_facts), a read that gives less than asked is the
// last.
template <typename enough_test>
bool read_until(platform_file file, char* buffer, std::size_t size, std::size_t& length,
                bool short_read_ends, enough_test enough) {
    while (length < size && !enough(length)) {
        const std::size_t asked = size - length;
        const std::ptrdiff_t count = read_bytes(file, buffer + length, asked);
        if (count < 0) {
            return false;
        }
        length += static_cast<std::size_t>(count);
        if (count == 0 || (short_read_ends && static_cast<std::size_t>(count) < asked)) {
            break;
        }
    }
    return true;
}
