#include "result_file.h"

#include <algorithm>
#include <cstring>

bool create_result_file(text_writer& stream, const file_facts& drawing) {
    // The buffer's old bytes do not matter: only `used` of them go out.
    stream.used = 0;
    stream.failed = false;
    stream.file = create_for_writing(result_file_name, drawing);
    return stream.file != no_file;
}

void write_value(text_writer& stream, const header_value& value, char separator) {
    write_text(stream, value.outcome == lookup_outcome::found ? value.value : "(null)");
    write_text(stream, std::string_view(&separator, 1));
}

std::size_t to_directory_line(char* path, std::size_t length) {
    std::replace(path, path + length, '\\', '/');
    if (length == 0 || path[length - 1] != '/') {
        path[length++] = '/';
        path[length] = '\0';
    }
    return length;
}

std::ptrdiff_t working_directory_line(char* buffer, std::size_t size) {
    // DOS paths always fit the original 80 bytes; elsewhere a longer path is
    // common, and it gets the whole buffer. One byte stays free for the
    // final slash.
    constexpr std::size_t dos_path_limit = 80;
    if (size < 2) {
        return -1;
    }
    directory_outcome outcome = working_directory(buffer, std::min(dos_path_limit, size - 1));
    if (outcome == directory_outcome::too_long && size - 1 > dos_path_limit) {
        outcome = working_directory(buffer, size - 1);
    }
    if (outcome != directory_outcome::found) {
        return -1;
    }
    return static_cast<std::ptrdiff_t>(to_directory_line(buffer, std::strlen(buffer)));
}

bool close_result_file(text_writer& stream) {
    const bool flushed = flush_text(stream);
    const bool closed = close_file(stream.file);
    stream.file = no_file;
    return flushed && closed;
}
