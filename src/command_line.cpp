#include "command_line.h"

#include "read_until.h"
#include "text_mode.h"
#include "utf16.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::string_view utf16_mark = "\xFF\xFE";
constexpr std::size_t extension_length = 4;  // ".DXF"

std::uint16_t unit_at(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The first line of UTF-16 LE text (after its mark) as UTF-8, or -1.
std::ptrdiff_t utf16_line_as_utf8(std::string_view units, char* out, std::size_t room) {
    // Text mode over UTF-16 units: the data ends at Ctrl-Z, the line at LF,
    // less one CR before it.
    std::size_t end = 0;
    bool line_ended = false;
    while (end + 1 < units.size() && unit_at(units, end) != end_of_file_byte) {
        if (unit_at(units, end) == '\n') {
            line_ended = true;
            break;
        }
        end += 2;
    }
    if (!line_ended && end + 1 == units.size()) {
        return -1;  // an odd byte at the end: not UTF-16
    }
    if (end == 0 && !line_ended) {
        return -1;  // no line at all
    }
    if (line_ended && end >= 2 && unit_at(units, end - 2) == '\r') {
        end -= 2;
    }
    return utf8_from_utf16(
        end / 2, [units](std::size_t at) { return unit_at(units, 2 * at); }, out, room);
}

// A name made from UTF-8 or UTF-16 text, which is UTF-8 by now: where names
// are in a code page (DOS), only an ASCII name has a form there.
std::ptrdiff_t as_system_name(std::ptrdiff_t length, const drawing_name_buffer& name) {
    if (length < 0 || names_take_utf8) {
        return length;
    }
    const auto end = name.begin() + length;
    return std::find_if(name.begin(), end,
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) == end
               ? length
               : -1;
}

}  // namespace

// DMQEL_VERSION comes from the build, which takes it from the project's
// version.
const std::string_view version_line = "dm-qel " DMQEL_VERSION "\n";

command command_of(int argc, const char* const argv[]) {
    if (argc == 3) {
        return command::list;
    }
    if (argc != 2) {
        return command::wrong_count;
    }
    using namespace std::string_view_literals;
    const std::string_view argument = argv[1];
    if (argument == "--help"sv) {
        return command::help;
    }
    if (argument == "--version"sv) {
        return command::version;
    }
    if (slash_question_asks_for_help && argument == "/?"sv) {
        return command::help_and_version;
    }
    return command::direct;
}

bool name_from_argument(std::string_view argument, drawing_name_buffer& name) {
    return copy_if_fits(argument, name.data(), name.size()) >= 0;
}

bool holds_first_line(std::string_view list_bytes) {
    if (begins_with(list_bytes, utf16_mark)) {
        for (std::size_t at = utf16_mark.size(); at + 1 < list_bytes.size(); at += 2) {
            const std::uint16_t unit = unit_at(list_bytes, at);
            if (unit == '\n' || unit == end_of_file_byte) {
                return true;
            }
        }
        return false;
    }
    return list_bytes.find('\n') != std::string_view::npos ||
           list_bytes.find(end_of_file_byte) != std::string_view::npos;
}

std::ptrdiff_t stem_from_list_bytes(std::string_view list_bytes, drawing_name_buffer& name) {
    // The stem and ".DXF" must fit the name with the NUL.
    const std::size_t room = name.size() - extension_length;
    if (begins_with(list_bytes, utf16_mark)) {
        list_bytes.remove_prefix(utf16_mark.size());
        return as_system_name(utf16_line_as_utf8(list_bytes, name.data(), room), name);
    }
    const bool utf8 = begins_with(list_bytes, utf8_mark);
    if (utf8) {
        list_bytes.remove_prefix(utf8_mark.size());
    }
    const std::string_view data = text_data(list_bytes);
    if (data.empty()) {
        return -1;
    }
    line_cursor cursor{data};
    std::string_view line = data;  // a last line without its LF
    next_line(cursor, line);
    // A NUL would end the name early, and the file opened would not be the
    // one the line names.
    if (line.find('\0') != std::string_view::npos) {
        return -1;
    }
    return utf8 ? as_system_name(copy_if_fits(line, name.data(), room), name)
                : name_from_local_text(line, name.data(), room);
}

std::ptrdiff_t stem_from_list_file(const char* list_name, drawing_name_buffer& name,
                                   file_identity& list_identity) {
    const opened_file opened = open_for_reading(list_name);
    const platform_file list = opened.file;
    if (list == no_file) {
        return -1;
    }
    list_identity = opened.facts.identity;
    // Read until the first line is whole, and no further: a FIFO may keep
    // its writer open.
    std::array<char, list_read_room> list_bytes;
    std::size_t length = 0;
    const bool read = read_until(list, list_bytes.data(), list_bytes.size(), length,
                                 opened.facts.short_read_ends, [&list_bytes](std::size_t count) {
                                     return holds_first_line({list_bytes.data(), count});
                                 });
    const bool closed = close_file(list);
    if (!read || !closed) {
        return -1;
    }
    return stem_from_list_bytes(std::string_view(list_bytes.data(), length), name);
}

opened_file open_listed_drawing(drawing_name_buffer& name, std::size_t stem_length) {
    std::size_t trimmed_length = stem_length;
    while (trimmed_length > 0 && is_blank(name[trimmed_length - 1])) {
        --trimmed_length;
    }
    opened_file drawing;
    for (const std::size_t length : {stem_length, trimmed_length}) {
        for (const char* extension : {".DXF", ".dxf"}) {
            std::memcpy(name.data() + length, extension, extension_length + 1);
            drawing = open_for_reading(name.data());
            if (drawing.status != open_status::no_such_file || !names_are_case_sensitive) {
                break;
            }
        }
        if (drawing.status != open_status::no_such_file || trimmed_length == stem_length) {
            break;
        }
    }
    return drawing;
}

bool print_text(std::string_view text) {
    text_writer screen{write_bytes, standard_output()};
    write_text(screen, text);
    return flush_text(screen);
}
