#include "platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

platform_file open_for_reading(const char* name) {
    int fd;
    do {
        fd = ::open(name, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return no_file;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return no_file;
    }
    return fd;
}

std::ptrdiff_t read_bytes(platform_file file, char* buffer, std::size_t size) {
    ssize_t count;
    do {
        count = ::read(static_cast<int>(file), buffer, size);
    } while (count < 0 && errno == EINTR);
    return count;
}

namespace {

// Root may write a file whatever its mode; DOS would not let anyone write a
// read-only file, so the mode's write bits decide here, for every user.
bool is_read_only(const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

platform_file create_for_writing(const char* name) {
    // Open an existing file without O_TRUNC first, so that a read-only one
    // can be refused before anything of it is lost. The loop covers a file
    // that appears or vanishes between the two opens.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = ::open(name, O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            struct stat info {};
            if (::fstat(fd, &info) != 0 || is_read_only(info) ||
                (S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0)) {
                ::close(fd);
                return no_file;
            }
            return fd;
        }
        if (errno != ENOENT && errno != EINTR) {
            return no_file;
        }
        const int created = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created >= 0) {
            return created;
        }
        if (errno != EEXIST && errno != EINTR) {
            return no_file;
        }
    }
    return no_file;
}

bool write_bytes(platform_file file, const char* buffer, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(static_cast<int>(file), buffer, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        buffer += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool close_file(platform_file file) {
    // POSIX leaves the descriptor's state unspecified after EINTR, and on
    // Linux it is already closed: retrying could close another file.
    return ::close(static_cast<int>(file)) == 0;
}

platform_file standard_output() {
    return STDOUT_FILENO;
}

directory_outcome working_directory(char* buffer, std::size_t size) {
    if (::getcwd(buffer, size) != nullptr) {
        return directory_outcome::found;
    }
    return errno == ERANGE ? directory_outcome::too_long : directory_outcome::unavailable;
}
