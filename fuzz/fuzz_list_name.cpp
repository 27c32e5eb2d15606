// Any bytes as the start of a list file: the stem is the first line, as the
// plain rules read it (after a UTF-8 mark, or from UTF-16 LE), fits the name
// with ".DXF" and its NUL, and holds no NUL of its own; a line that does not
// fit, or is not valid UTF-16, is refused, never cut.
#include "command_line.h"
#include "reference_rules.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

drawing_name_buffer name;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view list_bytes(reinterpret_cast<const char*>(data), size);
    const std::ptrdiff_t length = stem_from_list_bytes(list_bytes, name);
    const std::optional<std::string> expected = reference::list_stem(list_bytes, name_room);
    if ((length < 0) != !expected) {
        std::abort();
    }
    if (length >= 0 &&
        (std::string(name.data(), static_cast<std::size_t>(length)) != *expected ||
         name[static_cast<std::size_t>(length)] != '\0' ||
         std::memchr(name.data(), '\0', static_cast<std::size_t>(length)) != nullptr)) {
        std::abort();
    }
    if (name_from_argument(list_bytes, name) != (size < name_room)) {
        std::abort();
    }
    return 0;
}
