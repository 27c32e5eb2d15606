#include "platform.h"

#include "byte_view.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

void prepare_process() {
    // Past a file-size limit the write fails with EFBIG instead.
    (void)std::signal(SIGPIPE, SIG_IGN);
    (void)std::signal(SIGXFSZ, SIG_IGN);
}

char** argument_names(int /*argc*/, char* argv[]) {
    return argv;
}

namespace {

file_facts facts_from(const struct stat& info) {
    file_facts facts;
    std::memcpy(facts.identity.bytes.data(), &info.st_dev, sizeof info.st_dev);
    std::memcpy(facts.identity.bytes.data() + sizeof info.st_dev, &info.st_ino, sizeof info.st_ino);
    facts.identity.length = sizeof info.st_dev + sizeof info.st_ino;
    facts.regular = S_ISREG(info.st_mode);
    // Root may write a file whatever its mode; DOS would not let anyone
    // write a read-only file, so the mode's write bits tell, for every user.
    facts.read_only = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (facts.regular && info.st_size > 0) {
        facts.regular_size = static_cast<std::uint64_t>(info.st_size);
    }
    return facts;
}

// Opens `name` and learns the facts of what was opened. A directory opens
// for reading on POSIX, but it is no file the tool can read or write.
opened_file open_file(const char* name, int flags) {
    int fd;
    do {
        fd = ::open(name, flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A name longer than the system takes names no file: a list line's
        // trailing blanks can make one, and the stem without them is tried.
        return {no_file,
                errno == ENOENT || errno == ENAMETOOLONG ? open_status::no_such_file
                : errno == EEXIST                        ? open_status::already_exists
                                                         : open_status::failed,
                {}};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return {};
    }
    return {fd, open_status::opened, facts_from(info)};
}

}  // namespace

opened_file open_for_reading(const char* name) {
    return open_file(name, O_RDONLY);
}

opened_file open_existing_for_writing(const char* name) {
    // O_NONBLOCK: a FIFO without a reader gives ENXIO at once. It only
    // keeps the open from waiting: writes must wait, or a slow reader would
    // cut the result short.
    opened_file opened = open_file(name, O_WRONLY | O_NONBLOCK);
    if (opened.file == no_file) {
        return opened;
    }
    const int fd = static_cast<int>(opened.file);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return {};
    }
    return opened;
}

opened_file create_new_for_writing(const char* name) {
    // O_EXCL also refuses a dangling symbolic link: creating a file through
    // it would write wherever the link points.
    return open_file(name, O_WRONLY | O_CREAT | O_EXCL);
}

bool hold_for_run(platform_file file) {
    int locked;
    do {
        locked = ::flock(static_cast<int>(file), LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    return locked == 0;
}

bool empty_file(platform_file file) {
    return ::ftruncate(static_cast<int>(file), 0) == 0;
}

std::ptrdiff_t read_bytes(platform_file file, char* buffer, std::size_t size) {
    ssize_t count;
    do {
        count = ::read(static_cast<int>(file), buffer, size);
    } while (count < 0 && errno == EINTR);
    return count;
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

bool close_written_file(platform_file file, bool /*on_disk*/) {
    // The close reports what the file system reports; written data is the
    // kernel's from the write on.
    return close_file(file);
}

platform_file standard_output() {
    return STDOUT_FILENO;
}

std::ptrdiff_t name_from_local_text(std::string_view line, char* name, std::size_t room) {
    return copy_if_fits(line, name, room);
}

directory_outcome working_directory(char* buffer, std::size_t size) {
    if (::getcwd(buffer, size) != nullptr) {
        return directory_outcome::found;
    }
    return errno == ERANGE ? directory_outcome::too_long : directory_outcome::unavailable;
}
