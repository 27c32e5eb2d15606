// Any bytes as the start of a list file: the name is the first line and
// ".DXF", fits the 80-byte name with its NUL, and holds no NUL of its own; a
// line that does not fit is refused, never cut.
#include "command_line.h"
#include "reference_rules.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view list_text(reinterpret_cast<const char*>(data), size);
    drawing_name_buffer name;
    name.fill('\xff');
    const bool made = name_from_list_text(list_text, name);
    const std::string expected = reference::list_name(list_text);
    if (made != !expected.empty()) {
        std::abort();
    }
    if (made) {
        const void* end = std::memchr(name.data(), '\0', name.size());
        if (end == nullptr || std::string(name.data()) != expected) {
            std::abort();
        }
    }

    drawing_name_buffer argument_name;
    if (name_from_argument(list_text, argument_name) != (size < 80)) {
        std::abort();
    }
    return 0;
}
