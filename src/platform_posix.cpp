#include "platform.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

const std::size_t name_limit = PATH_MAX;
const bool names_are_case_sensitive = true;

void prepare_process() {
    (void)std::signal(SIGPIPE, SIG_IGN);
}

char** argument_names(int /*argc*/, char* argv[]) {
    return argv;
}

namespace {

file_facts facts_from(const struct stat& info) {
    return {true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            // Files under /proc show a size of 0 whatever they hold.
            S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size)
                                                      : UINT64_MAX};
}

}  // namespace

opened_file open_for_reading(const char* name) {
    int fd;
    do {
        fd = ::open(name, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return {no_file, errno == ENOENT, {}};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return {};
    }
    return {fd, false, facts_from(info)};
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

// Checks an opened result file, takes it for this run and empties it. A
// file just created is this run's own, whatever the umask made of its mode.
bool take_result_file(int fd, bool created, const file_facts& keep) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || (!created && is_read_only(info))) {
        return false;
    }
    if (keep.known && static_cast<std::uint64_t>(info.st_dev) == keep.volume &&
        static_cast<std::uint64_t>(info.st_ino) == keep.index) {
        return false;  // the drawing itself, by a link or by its own name
    }
    // O_NONBLOCK only kept the open from waiting for a FIFO's reader;
    // writes must wait, or a slow reader would cut the result short.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return false;
    }
    // Held until the close: a second run in this folder waits here instead
    // of writing into the middle of this run's lines.
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    return locked == 0 && (!S_ISREG(info.st_mode) || ::ftruncate(fd, 0) == 0);
}

}  // namespace

platform_file create_for_writing(const char* name, const file_facts& keep) {
    // Open an existing file without O_TRUNC first, so that a read-only one,
    // or the drawing, can be refused before anything of it is lost. The loop
    // covers a file that appears or vanishes between the two opens. A
    // dangling symbolic link fails both opens and is refused: creating a
    // file through it would write wherever the link points.
    constexpr int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC;
    for (int attempt = 0; attempt < 4; ++attempt) {
        int fd = ::open(name, flags);
        bool created = false;
        if (fd < 0 && (errno == ENOENT || errno == EINTR)) {
            fd = ::open(name, flags | O_CREAT | O_EXCL, 0666);
            created = fd >= 0;
            if (fd < 0 && (errno == EEXIST || errno == EINTR)) {
                continue;
            }
        }
        if (fd < 0) {
            return no_file;  // a FIFO without a reader gives ENXIO here at once
        }
        if (!take_result_file(fd, created, keep)) {
            ::close(fd);
            return no_file;
        }
        return fd;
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

std::ptrdiff_t name_from_local_text(std::string_view line, char* name, std::size_t room) {
    if (line.size() >= room) {
        return -1;
    }
    std::memcpy(name, line.data(), line.size());
    name[line.size()] = '\0';
    return static_cast<std::ptrdiff_t>(line.size());
}

directory_outcome working_directory(char* buffer, std::size_t size) {
    if (::getcwd(buffer, size) != nullptr) {
        return directory_outcome::found;
    }
    return errno == ERANGE ? directory_outcome::too_long : directory_outcome::unavailable;
}
