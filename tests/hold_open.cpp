// Windows test helper: holds the file named by its first argument open for
// writing, sharing everything, as an editor that still has a drawing open
// does; creates the file named by its second argument once it
// holds it, and lets go 5 s later.
#include <windows.h>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        return 2;
    }
    const HANDLE held =
        CreateFileA(argv[1], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        return 1;
    }
    const HANDLE ready =
        CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready != INVALID_HANDLE_VALUE) {
        CloseHandle(ready);
    }
    Sleep(5000);
    CloseHandle(held);
    return 0;
}
