// Windows test helper: reads the file named by its first argument again and
// again, as fast as the system lets it, sharing everything, until the file
// its second argument names exists. Every read that opens the file must
// hold one of the files its third and fourth arguments name, whole: never
// an empty file or a part of one. Prints the counts; exits with 1 when a
// read was broken, 2 on a wrong call.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

struct contents {
    char bytes[4096];
    DWORD length;
};

bool read_whole(const char* name, contents& into) {
    const HANDLE file =
        CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    into.length = 0;
    DWORD count = 0;
    while (into.length < sizeof into.bytes &&
           ReadFile(file, into.bytes + into.length, sizeof into.bytes - into.length, &count,
                    nullptr) &&
           count > 0) {
        into.length += count;
    }
    CloseHandle(file);
    return true;
}

bool same(const contents& a, const contents& b) {
    return a.length == b.length && std::memcmp(a.bytes, b.bytes, a.length) == 0;
}

contents first_want, second_want, got;

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5 || !read_whole(argv[3], first_want) || !read_whole(argv[4], second_want)) {
        return 2;
    }
    long reads = 0;
    long broken = 0;
    while (GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES) {
        if (read_whole(argv[1], got)) {
            ++reads;
            if (!same(got, first_want) && !same(got, second_want)) {
                ++broken;
            }
        }
    }
    std::printf("read_loop: %ld reads, %ld broken\n", reads, broken);
    return broken == 0 ? 0 : 1;
}
