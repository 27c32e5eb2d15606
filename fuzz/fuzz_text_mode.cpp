// Text-mode reading of any bytes in blocks of any size: the reads together
// deliver what the whole file gives in text mode, whatever the split; no read
// delivers more than its block; nothing after a Ctrl-Z is delivered. (A CR LF
// pair can still come out of CR CR LF: only the pair's own CR is dropped.)
#include "fuzz_input.h"
#include "reference_rules.h"
#include "text_mode.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t block_size = 1 + data[0] % 32;
    const std::string raw(reinterpret_cast<const char*>(data) + 1, size - 1);

    // One block converted on its own.
    std::string block = raw;
    bool ended = false;
    const std::size_t count = convert_text_block(block.data(), block.size(), ended);
    if (count > raw.size() || ended != (raw.find('\x1a') != std::string::npos) ||
        block.find('\x1a') < count) {
        std::abort();
    }

    // The whole file read in blocks.
    text_reader reader{file_holding(data + 1, size - 1)};
    std::string delivered;
    char buffer[32];
    for (;;) {
        const std::ptrdiff_t got = read_text(reader, buffer, block_size);
        if (got < 0 || static_cast<std::size_t>(got) > block_size) {
            std::abort();
        }
        if (got == 0) {
            break;
        }
        delivered.append(buffer, static_cast<std::size_t>(got));
    }
    close_file(reader.file);
    if (delivered != reference::text_mode(raw)) {
        std::abort();
    }
    return 0;
}
