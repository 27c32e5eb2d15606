#include "result_file.h"

#include "read_until.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace std::string_view_literals;

namespace {

// Whether the open result file is a regular file, which its close commits.
constinit bool result_on_disk = false;

bool is_one_of(const file_identity& identity, std::span<const file_identity* const> files) {
    return identity.length > 0 && std::any_of(files.begin(), files.end(), [&](const auto* file) {
               return file->length == identity.length &&
                      std::equal(identity.bytes.begin(), identity.bytes.begin() + identity.length,
                                 file->bytes.begin());
           });
}

// Opens the result file, or refuses it with nothing of it lost. Each
// system makes the calls of one way alone (platform.h).
platform_file open_result_file(std::span<const file_identity* const> keep) {
    if constexpr (judge_result_by_name) {
        // Judged by its name first, since the open empties it.
        const named_file named = look_up_name(result_file_name);
        if (named.status == name_status::refused || named.facts.read_only ||
            is_one_of(named.facts.identity, keep)) {
            return no_file;
        }
        const opened_file result = open_emptied_for_writing(result_file_name);
        if (result.file == no_file) {
            return no_file;
        }
        // Only a regular file lies on a disk.
        if (result.facts.regular && !disk_has_room(named.facts.identity)) {
            (void)close_file(result.file);  // nothing was written to it
            return no_file;
        }
        result_on_disk = result.facts.regular;
        return result.file;
    } else {
        // An existing file is opened without being emptied, so that it can
        // be refused before anything of it is lost. The loop covers a file
        // that appears or vanishes between the two opens; a dangling
        // symbolic link takes the name for both, and is refused after the
        // last.
        for (int attempt = 0; attempt < 4; ++attempt) {
            opened_file result = open_existing_for_writing(result_file_name);
            bool created = false;
            if (result.status == open_status::no_such_file) {
                result = create_new_for_writing(result_file_name);
                created = true;
            }
            if (result.status == open_status::no_such_file ||
                result.status == open_status::already_exists) {
                continue;
            }
            if (result.file == no_file) {
                return no_file;
            }
            // A file just created is this run's own, whatever the umask
            // made of its mode. Held before it is emptied: a second run in
            // this folder waits, or is refused, instead of writing into this
            // run's lines. Only a regular file has an end to move; a device
            // has none.
            const file_facts& facts = result.facts;
            if ((!created && facts.read_only) || is_one_of(facts.identity, keep) ||
                !hold_for_run(result.file) || (facts.regular && !empty_file(result.file))) {
                (void)close_file(result.file);  // nothing was written to it
                return no_file;
            }
            result_on_disk = facts.regular;
            return result.file;
        }
        return no_file;
    }
}

}  // namespace

bool create_result_file(text_writer& stream, std::span<const file_identity* const> keep) {
    // The buffer's old bytes do not matter: only `used` of them go out.
    stream.used = 0;
    stream.sent = 0;
    stream.failed = false;
    stream.write = write_bytes;
    result_on_disk = false;
    stream.handle = open_result_file(keep);
    return stream.handle != no_file;
}

void write_value(text_writer& stream, const header_value& value, char separator) {
    write_text(stream, value.outcome == lookup_outcome::found ? value.value : "(null)"sv);
    write_text(stream, std::string_view(&separator, 1));
}

std::ptrdiff_t to_directory_line(char* path, std::size_t length, bool backslash_separates) {
    const std::string_view text(path, length);
    if (text.find_first_of("\r\n"sv) != std::string_view::npos ||
        text.find(end_of_file_byte) != std::string_view::npos ||
        (!backslash_separates && text.find('\\') != std::string_view::npos)) {
        return -1;
    }
    std::replace(path, path + length, '\\', '/');
    if (length == 0 || path[length - 1] != '/') {
        path[length++] = '/';
        path[length] = '\0';
    }
    return static_cast<std::ptrdiff_t>(length);
}

std::ptrdiff_t working_directory_line(char* buffer, std::size_t size) {
    // One byte stays free for the final slash.
    if (size < 2 || working_directory(buffer, size - 1) != directory_outcome::found) {
        return -1;
    }
    return to_directory_line(buffer, std::strlen(buffer), backslash_separates_folders);
}

// A DOS result is at most 81 + 161 + 68 bytes, sent in one write: all of
// it is still in the buffer.
bool holds_what_was_sent(const text_writer& stream, platform_file result) {
    if (result == no_file) {
        return false;
    }
    if (stream.sent > stream.buffer.size()) {
        (void)close_file(result);
        return false;
    }
    // One byte more than was sent shows a file that is longer. A disk file
    // gives all it holds of that in one read.
    std::array<char, std::tuple_size_v<decltype(stream.buffer)> + 1> back;
    std::size_t length = 0;
    const bool read = read_until(result, back.data(), stream.sent + 1, length, result_on_disk,
                                 [](std::size_t) { return false; });
    const bool closed = close_file(result);
    return read && closed && length == stream.sent &&
           std::equal(back.begin(), back.begin() + length, stream.buffer.begin());
}

bool close_result_file(text_writer& stream) {
    const bool flushed = flush_text(stream);
    const bool closed = close_written_file(stream.handle, result_on_disk);
    stream.handle = no_file;
    if constexpr (read_back_result) {
        return flushed && closed &&
               holds_what_was_sent(stream, open_to_read_back(result_file_name));
    }
    return flushed && closed;
}
