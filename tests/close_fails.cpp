// LD_PRELOAD shim for the end-to-end table: close() of drumodxf.tmp closes
// the file and reports EIO, as a network or removable disk can report, at
// the close, that written data did not reach it. Every other close is the
// C library's.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern "C" int close(int fd) {
    using close_function = int (*)(int);
    static const auto real_close = reinterpret_cast<close_function>(dlsym(RTLD_NEXT, "close"));
    char link[64];
    char path[4096];
    (void)std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    const int closed = real_close(fd);
    if (length > 0) {
        path[length] = '\0';
        const char* const slash = std::strrchr(path, '/');
        if (slash != nullptr && std::strcmp(slash + 1, "drumodxf.tmp") == 0) {
            errno = EIO;
            return -1;
        }
    }
    return closed;
}
