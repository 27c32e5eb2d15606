// Hands a fuzz input to the tool's reading code as a real file: an anonymous
// in-memory one, so that every run goes through the same system calls as a
// drawing on disk without touching the disk.
#pragma once

#include "platform.h"

#include <sys/mman.h>
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

inline platform_file file_holding(const std::uint8_t* data, std::size_t size) {
    const int fd = memfd_create("fuzz-input", MFD_CLOEXEC);
    if (fd < 0 || ::write(fd, data, size) != static_cast<ssize_t>(size) ||
        ::lseek(fd, 0, SEEK_SET) != 0) {
        std::abort();
    }
    return fd;
}
