#include "platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <array>

// Names are UTF-8 inside the tool; Windows takes UTF-16, so a name that the
// ANSI code page cannot spell (ПЛАН.DXF on a Western system) still opens.
const std::size_t name_limit = name_room;
const bool names_are_case_sensitive = false;

// msvcrt's own command-line parser, in UTF-16: the call MinGW-w64's
// -municode start-up makes before wmain, here made from the one main that
// both systems share.
struct startup_info {
    int new_mode;  // cppcheck-suppress unusedStructMember ; msvcrt reads it
};
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment,
                              int expand_wildcards, startup_info* info);

namespace {

// The longest name CreateFileW takes, in UTF-16 units with the NUL.
constexpr int wide_room = 32768;
constinit std::array<wchar_t, wide_room> wide_name{};
constinit std::array<wchar_t, wide_room> wide_directory{};
constinit std::array<char, name_room> first_argument{};
constinit std::array<char*, 4> argument_list{};

HANDLE handle_of(platform_file file) {
    return reinterpret_cast<HANDLE>(file);
}

platform_file file_of(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? no_file : reinterpret_cast<platform_file>(handle);
}

// A UTF-8 name as UTF-16 in wide_name; false when it is not valid UTF-8 or
// too long for Windows.
bool widen(const char* name) {
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, wide_name.data(),
                               wide_room) > 0;
}

}  // namespace

void prepare_process() {
    // Windows has no SIGPIPE: a write to a pipe without a reader fails.
}

char** argument_names(int argc, char* argv[]) {
    int count = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    startup_info info{0};
    // The same parse as main's arguments, without wildcard expansion, as
    // MinGW-w64 starts programs.
    if (__wgetmainargs(&count, &wide, &environment, 0, &info) != 0 || count != argc || argc < 2) {
        return nullptr;
    }
    // Only the first argument is ever used as a name.
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide[1], -1, first_argument.data(),
                            static_cast<int>(first_argument.size()), nullptr, nullptr) == 0) {
        return nullptr;
    }
    argument_list[0] = argv[0];
    argument_list[1] = first_argument.data();
    argument_list[2] = argc > 2 ? argv[2] : nullptr;
    return argument_list.data();
}

opened_file open_for_reading(const char* name) {
    if (!widen(name)) {
        return {};
    }
    // Without FILE_FLAG_BACKUP_SEMANTICS a directory cannot be opened, as on DOS.
    const HANDLE handle =
        CreateFileW(wide_name.data(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return {no_file, error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND, {}};
    }
    opened_file opened{file_of(handle), false, {}};
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(handle, &info)) {  // a device such as NUL has none
        const std::uint64_t size =
            static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
        const bool regular = GetFileType(handle) == FILE_TYPE_DISK && size > 0;
        opened.facts = {true, info.dwVolumeSerialNumber,
                        static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow,
                        regular ? size : UINT64_MAX};
    }
    return opened;
}

std::ptrdiff_t read_bytes(platform_file file, char* buffer, std::size_t size) {
    DWORD count = 0;
    if (!ReadFile(handle_of(file), buffer, static_cast<DWORD>(size), &count, nullptr)) {
        // A pipe whose writer has gone is at its end, not in error.
        return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    }
    return static_cast<std::ptrdiff_t>(count);
}

platform_file create_for_writing(const char* name, const file_facts& keep) {
    if (!widen(name)) {
        return no_file;
    }
    // OPEN_ALWAYS keeps an existing file's attributes (CREATE_ALWAYS would
    // reset them, and refuses a hidden file); it is emptied below. Windows
    // refuses write access to a read-only file and to a directory. Sharing
    // only reading keeps a second run from writing until this one closes.
    const HANDLE handle = CreateFileW(wide_name.data(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return no_file;
    }
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    // Wine run by root may grant write access to a file that shows the
    // read-only attribute; the attribute decides, as it does on Windows.
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = existed && GetFileInformationByHandle(handle, &info);
    const bool read_only = known && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    const bool drawing =
        known && keep.known && info.dwVolumeSerialNumber == keep.volume &&
        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow) == keep.index;
    // Only a disk file has an end to move; a device such as NUL has none.
    if (read_only || drawing || (GetFileType(handle) == FILE_TYPE_DISK && !SetEndOfFile(handle))) {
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

std::ptrdiff_t name_from_local_text(std::string_view line, char* name, std::size_t room) {
    if (line.empty()) {
        name[0] = '\0';
        return 0;
    }
    if (line.size() >= static_cast<std::size_t>(wide_room)) {
        return -1;
    }
    const int units =
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, line.data(),
                            static_cast<int>(line.size()), wide_name.data(), wide_room - 1);
    if (units <= 0) {
        return -1;
    }
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide_name.data(), units,
                                           name, static_cast<int>(room) - 1, nullptr, nullptr);
    if (length <= 0) {
        return -1;
    }
    name[length] = '\0';
    return length;
}

directory_outcome working_directory(char* buffer, std::size_t size) {
    // The length without its NUL when the path fits; the room it needs when
    // it does not; 0 on failure.
    const DWORD units = GetCurrentDirectoryW(wide_room, wide_directory.data());
    if (units == 0 || units >= static_cast<DWORD>(wide_room)) {
        return directory_outcome::unavailable;
    }
    // The next step reads the file in the ANSI code page, as Windows programs
    // write it. A character that has no form there would become "?" or a
    // look-alike, naming some other folder: that directory cannot be had.
    const bool utf8 = GetACP() == CP_UTF8;
    BOOL substituted = FALSE;
    const int length =
        WideCharToMultiByte(CP_ACP, utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS,
                            wide_directory.data(), static_cast<int>(units), buffer,
                            static_cast<int>(size) - 1, nullptr, utf8 ? nullptr : &substituted);
    if (length <= 0) {
        return GetLastError() == ERROR_INSUFFICIENT_BUFFER ? directory_outcome::too_long
                                                           : directory_outcome::unavailable;
    }
    if (substituted) {
        return directory_outcome::unavailable;
    }
    buffer[length] = '\0';
    return directory_outcome::found;
}
