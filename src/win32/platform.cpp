#include "platform.h"

#include "utf16.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <array>
#include <cstring>
#include <cwchar>

// msvcrt's own command-line parser, in UTF-16: the call MinGW-w64's
// -municode start-up makes before wmain, here made from the one main that
// both systems share.
struct startup_info {
    int new_mode;  // cppcheck-suppress unusedStructMember ; msvcrt reads it
};
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): msvcrt's name
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment,
                              int expand_wildcards, startup_info* info);

namespace {

// The longest name CreateFileW takes, in UTF-16 units with the NUL.
constexpr int wide_room = 32768;
using wide_text = std::array<wchar_t, wide_room>;

// The first argument as UTF-8, and the argument vector that points to it:
// they live as long as the run.
constinit std::array<char, name_room> first_argument{};
constinit std::array<char*, 4> argument_list{};

// A handle is a pointer that platform_file holds as an integer; nothing is
// ever reached through it but the system's calls.
HANDLE handle_of(platform_file file) {
    return reinterpret_cast<HANDLE>(file);  // NOLINT(performance-no-int-to-ptr)
}

// UTF-16 from Windows as UTF-8, or -1 (see utf8_from_utf16). The tool's
// own conversion: WideCharToMultiByte refuses a lone surrogate only with
// WC_ERR_INVALID_CHARS, which Windows XP does not take.
std::ptrdiff_t utf8_from_wide(const wchar_t* wide, std::size_t units, char* out, std::size_t room) {
    return utf8_from_utf16(
        units, [wide](std::size_t at) { return static_cast<std::uint16_t>(wide[at]); }, out, room);
}

// A UTF-8 name as UTF-16; false when it is not valid UTF-8 or too long for
// Windows.
bool widen(const char* name, wide_text& wide) {
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, wide.data(), wide_room) > 0;
}

// Opens `name` and learns the facts of what was opened. Without
// FILE_FLAG_BACKUP_SEMANTICS a directory cannot be opened, as on DOS.
opened_file open_file(const char* name, DWORD access, DWORD sharing, DWORD disposition) {
    wide_text wide;
    if (!widen(name, wide)) {
        return {};
    }
    const HANDLE handle = CreateFileW(wide.data(), access, sharing, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A name that Windows cannot hold (a tab in it, or too long) names
        // no file.
        return {no_file,
                error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                        error == ERROR_INVALID_NAME || error == ERROR_FILENAME_EXCED_RANGE
                    ? open_status::no_such_file
                : error == ERROR_FILE_EXISTS ? open_status::already_exists
                                             : open_status::failed,
                {}};
    }
    opened_file opened{reinterpret_cast<platform_file>(handle), open_status::opened, {}};
    file_facts& facts = opened.facts;
    facts.regular = GetFileType(handle) == FILE_TYPE_DISK;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(handle, &info)) {  // a device such as NUL has none
        const DWORD serial = info.dwVolumeSerialNumber;
        const std::uint64_t index =
            static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
        std::memcpy(facts.identity.bytes.data(), &serial, sizeof serial);
        std::memcpy(facts.identity.bytes.data() + sizeof serial, &index, sizeof index);
        facts.identity.length = sizeof serial + sizeof index;
        // Wine run by root may grant write access to a file that shows the
        // read-only attribute; the attribute tells, as it does on Windows.
        facts.read_only = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        const std::uint64_t size =
            static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
        if (facts.regular && size > 0) {
            facts.regular_size = size;
        }
    }
    return opened;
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
    if (utf8_from_wide(wide[1], std::wcslen(wide[1]), first_argument.data(),
                       first_argument.size()) < 0) {
        return nullptr;
    }
    argument_list[0] = argv[0];
    argument_list[1] = first_argument.data();
    argument_list[2] = argc > 2 ? argv[2] : nullptr;
    return argument_list.data();
}

opened_file open_for_reading(const char* name) {
    return open_file(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
}

// Windows refuses write access to a read-only file and to a directory. The
// file is shared with no one while the run holds it: a second run cannot
// write into it, and a reader gets a sharing violation, not half a file.
opened_file open_existing_for_writing(const char* name) {
    return open_file(name, GENERIC_WRITE, 0, OPEN_EXISTING);
}

opened_file create_new_for_writing(const char* name) {
    return open_file(name, GENERIC_WRITE, 0, CREATE_NEW);
}

bool hold_for_run(platform_file /*file*/) {
    return true;  // the open shares nothing: no one else has it until the close
}

bool empty_file(platform_file file) {
    return SetEndOfFile(handle_of(file)) != 0;  // at its start, as just opened
}

std::ptrdiff_t read_bytes(platform_file file, char* buffer, std::size_t size) {
    DWORD count = 0;
    if (!ReadFile(handle_of(file), buffer, static_cast<DWORD>(size), &count, nullptr)) {
        // A pipe whose writer has gone is at its end, not in error.
        return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    }
    return static_cast<std::ptrdiff_t>(count);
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

bool close_written_file(platform_file file, bool /*on_disk*/) {
    // Written data is the system's from the write on.
    return close_file(file);
}

platform_file standard_output() {
    const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    return handle == INVALID_HANDLE_VALUE ? no_file : reinterpret_cast<platform_file>(handle);
}

std::ptrdiff_t name_from_local_text(std::string_view line, char* name, std::size_t room) {
    if (line.empty()) {
        name[0] = '\0';
        return 0;
    }
    if (line.size() >= static_cast<std::size_t>(wide_room)) {
        return -1;
    }
    wide_text wide;
    const int units =
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, line.data(),
                            static_cast<int>(line.size()), wide.data(), wide_room - 1);
    if (units <= 0) {
        return -1;
    }
    return utf8_from_wide(wide.data(), static_cast<std::size_t>(units), name, room);
}

directory_outcome working_directory(char* buffer, std::size_t size) {
    // The length without its NUL when the path fits; the room it needs when
    // it does not; 0 on failure.
    wide_text wide;
    const DWORD units = GetCurrentDirectoryW(wide_room, wide.data());
    if (units == 0 || units >= static_cast<DWORD>(wide_room)) {
        return directory_outcome::unavailable;
    }
    // The next step reads the file in the ANSI code page, as Windows programs
    // write it. A character that has no form there would become "?" or a
    // look-alike, naming some other folder: that directory cannot be had.
    // Where the code page is UTF-8 (Windows 10 and later can be set so),
    // a lone surrogate has no form either.
    if (GetACP() == CP_UTF8) {
        return utf8_from_wide(wide.data(), units, buffer, size) < 0 ? directory_outcome::unavailable
                                                                    : directory_outcome::found;
    }
    BOOL substituted = FALSE;
    const int length =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(units),
                            buffer, static_cast<int>(size) - 1, nullptr, &substituted);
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
