#include "text_mode.h"

#include <cstring>

std::string_view text_data(std::string_view bytes) {
    const void* end = std::memchr(bytes.data(), end_of_file_byte, bytes.size());
    if (end == nullptr) {
        return bytes;
    }
    return first_bytes(bytes,
                       static_cast<std::size_t>(static_cast<const char*>(end) - bytes.data()));
}

bool next_line(line_cursor& cursor, std::string_view& line) {
    const std::size_t end = cursor.text.find('\n', cursor.position);
    if (end == std::string_view::npos) {
        return false;
    }
    std::size_t length = end - cursor.position;
    if (length > 0 && cursor.text[end - 1] == '\r') {
        --length;
    }
    line = std::string_view(cursor.text.data() + cursor.position, length);
    cursor.position = end + 1;
    return true;
}

std::string_view trim_blanks(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = line.find_last_not_of(" \t");
    return std::string_view(line.data() + first, last - first + 1);
}

namespace {

void put_byte(text_writer& writer, char byte) {
    if (writer.used == writer.buffer.size()) {
        flush_text(writer);
    }
    writer.buffer[writer.used++] = byte;
}

}  // namespace

void write_text(text_writer& writer, std::string_view text) {
    for (const char byte : text) {
        if (byte == '\n') {
            put_byte(writer, '\r');
        }
        put_byte(writer, byte);
    }
}

bool flush_text(text_writer& writer) {
    // After a failed write nothing more goes out: later bytes must not land
    // behind a gap and pass for a whole file.
    if (!writer.failed && writer.used > 0 &&
        !write_bytes(writer.file, writer.buffer.data(), writer.used)) {
        writer.failed = true;
    }
    writer.used = 0;
    return !writer.failed;
}
