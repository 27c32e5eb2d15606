#include "text_mode.h"

#include <cstring>

namespace {

// Where the first `byte` stands in the block, or the block's length.
std::size_t position_of(const char* bytes, std::size_t length, char byte) {
    const void* found = std::memchr(bytes, byte, length);
    return found == nullptr ? length
                            : static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
}

}  // namespace

std::size_t convert_text_block(char* bytes, std::size_t length, bool& ended) {
    const std::size_t data_end = position_of(bytes, length, end_of_file_byte);
    ended = data_end < length;
    length = data_end;
    // Nothing moves before the first CR: an LF drawing is delivered as read.
    std::size_t kept = position_of(bytes, length, '\r');
    for (std::size_t i = kept; i < length; ++i) {
        if (bytes[i] == '\r' && i + 1 < length && bytes[i + 1] == '\n') {
            continue;
        }
        bytes[kept++] = bytes[i];
    }
    return kept;
}

std::ptrdiff_t read_text(text_reader& reader, char* buffer, std::size_t size) {
    if (reader.ended || size == 0) {
        return 0;
    }
    std::size_t length = 0;
    if (reader.pending_byte >= 0) {
        buffer[length++] = static_cast<char>(reader.pending_byte);
        reader.pending_byte = -1;
    }
    const std::ptrdiff_t count = read_bytes(reader.file, buffer + length, size - length);
    if (count < 0) {
        return -1;
    }
    length += static_cast<std::size_t>(count);
    std::size_t delivered = convert_text_block(buffer, length, reader.ended);

    // A CR that ends the block may be the first half of a CR LF pair that
    // the block cut in two: the file's next byte decides. An LF is taken
    // into this read in the CR's place; any other byte is kept for the next.
    if (!reader.ended && delivered > 0 && buffer[delivered - 1] == '\r') {
        char next = 0;
        const std::ptrdiff_t peeked = read_bytes(reader.file, &next, 1);
        if (peeked < 0) {
            return -1;
        }
        if (peeked == 1 && next == '\n') {
            buffer[delivered - 1] = '\n';
        } else if (peeked == 1) {
            reader.pending_byte = static_cast<unsigned char>(next);
        }
    }
    return static_cast<std::ptrdiff_t>(delivered);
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
