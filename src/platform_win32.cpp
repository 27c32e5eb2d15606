#include "platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

HANDLE handle_of(platform_file file) {
    return reinterpret_cast<HANDLE>(file);
}

platform_file file_of(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? no_file : reinterpret_cast<platform_file>(handle);
}

}  // namespace

platform_file open_for_reading(const char* name) {
    // Without FILE_FLAG_BACKUP_SEMANTICS a directory cannot be opened, as on DOS.
    return file_of(CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::ptrdiff_t read_bytes(platform_file file, char* buffer, std::size_t size) {
    DWORD count = 0;
    if (!ReadFile(handle_of(file), buffer, static_cast<DWORD>(size), &count, nullptr)) {
        // A pipe whose writer has gone is at its end, not in error.
        return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    }
    return static_cast<std::ptrdiff_t>(count);
}

platform_file create_for_writing(const char* name) {
    // OPEN_ALWAYS keeps an existing file's attributes (CREATE_ALWAYS would
    // reset them, and refuses a hidden file); it is emptied below. Windows
    // refuses write access to a read-only file and to a directory.
    const HANDLE handle = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return no_file;
    }
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    // Wine run by root may grant write access to a file that shows the
    // read-only attribute; the attribute decides, as it does on Windows.
    BY_HANDLE_FILE_INFORMATION info{};
    const bool read_only = existed && GetFileInformationByHandle(handle, &info) &&
                           (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    // Only a disk file has an end to move; a device such as NUL has none.
    if (read_only || (GetFileType(handle) == FILE_TYPE_DISK && !SetEndOfFile(handle))) {
        CloseHandle(handle);
        return no_file;
    }
    return file_of(handle);
}

bool write_bytes(platform_file file, const char* buffer, std::size_t size) {
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(handle_of(file), buffer, static_cast<DWORD>(size), &written, nullptr) ||
            written == 0) {
            return false;
        }
        buffer += written;
        size -= written;
    }
    return true;
}

bool close_file(platform_file file) {
    return CloseHandle(handle_of(file)) != 0;
}

platform_file standard_output() {
    return file_of(GetStdHandle(STD_OUTPUT_HANDLE));
}

directory_outcome working_directory(char* buffer, std::size_t size) {
    // The length without its NUL when the path fits; the room it needs when
    // it does not; 0 on failure.
    const DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(size), buffer);
    if (length == 0) {
        return directory_outcome::unavailable;
    }
    return length < size ? directory_outcome::found : directory_outcome::too_long;
}
