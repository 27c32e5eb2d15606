#include "text_mode.h"

std::string_view text_data(std::string_view bytes) {
    return first_bytes(bytes, bytes.find(end_of_file_byte));
}

bool next_line(line_cursor& cursor, std::string_view& line) {
    const std::size_t end = cursor.text.find('\n', cursor.position);
    if (end == std::string_view::npos) {
        return false;
    }
    std::size_t length = end - cursor.position;
    // For "ab\r\n" from 0, end is 3 and length drops from 3 to 2. The length test keeps an empty
    // line from looking at the byte before position.
    if (length > 0 && cursor.text[end - 1] == '\r') {
        --length;
    }
    line = std::string_view(cursor.text.data() + cursor.position, length);
    cursor.position = end + 1;
    return true;
}

void write_text(text_writer& writer, std::string_view text) {
    // In a local: a store of a byte could otherwise change `used` for the
    // compiler, which would load and store it again for every byte.
    std::size_t used = writer.used;
    const auto put = [&writer, &used](char byte) {
        if (used == writer.buffer.size()) {
            writer.used = used;
            flush_text(writer);
            used = writer.used;
        }
        writer.buffer[used++] = byte;
    };
    for (const char byte : text) {
        if (byte == '\n') {
            put('\r');
        }
        put(byte);
    }
    writer.used = used;
}

bool flush_text(text_writer& writer) {
    // After a failed write nothing more goes out: later bytes must not land
    // behind a gap and pass for a whole file.
    if (!writer.failed && writer.used > 0) {
        if (writer.write(writer.handle, writer.buffer.data(), writer.used)) {
            writer.sent += writer.used;
        } else {
            writer.failed = true;
        }
    }
    // Emptied after a failure too, so that put_byte, which ignores the result, has room again.
    writer.used = 0;
    return !writer.failed;
}
