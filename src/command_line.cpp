#include "command_line.h"

#include "platform.h"
#include "text_mode.h"

#include <algorithm>

bool name_from_argument(std::string_view argument, drawing_name_buffer& name) {
    if (argument.size() >= name.size()) {
        return false;
    }
    std::copy(argument.begin(), argument.end(), name.begin());
    name[argument.size()] = '\0';
    return true;
}

bool name_from_list_text(std::string_view list_text, drawing_name_buffer& name) {
    constexpr std::string_view extension = ".DXF";
    if (list_text.empty()) {
        return false;
    }
    // Without an LF the line runs to the end of the data: a last line.
    const std::string_view line(list_text.data(), std::min(list_text.find('\n'), list_text.size()));
    // A NUL would end the name early, and the file opened would not be the
    // one the line names.
    if (line.size() >= list_line_limit || line.find('\0') != std::string_view::npos) {
        return false;
    }
    auto end = std::copy(line.begin(), line.end(), name.begin());
    end = std::copy(extension.begin(), extension.end(), end);
    *end = '\0';
    return true;
}

bool name_from_list_file(const char* list_name, drawing_name_buffer& name) {
    text_reader list{open_for_reading(list_name)};
    if (list.file == no_file) {
        return false;
    }
    // A read can deliver fewer characters than asked for although the file
    // goes on (a pipe, dropped CRs), so read until the line is whole.
    std::array<char, list_line_limit> first_line{};
    std::size_t length = 0;
    bool read_failed = false;
    while (length < first_line.size()) {
        char* chunk = first_line.data() + length;
        const std::ptrdiff_t count = read_text(list, chunk, first_line.size() - length);
        if (count <= 0) {
            read_failed = count < 0;
            break;
        }
        length += static_cast<std::size_t>(count);
        if (std::find(chunk, chunk + count, '\n') != chunk + count) {
            break;
        }
    }
    const bool closed = close_file(list.file);
    return !read_failed && closed &&
           name_from_list_text(std::string_view(first_line.data(), length), name);
}

void print_usage() {
    text_writer screen{standard_output()};
    write_text(screen, usage_text);
    flush_text(screen);
}
