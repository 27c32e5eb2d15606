// Any bytes as a drawing: the window read and the three lookups give what the
// plain rules give. A value never holds an LF, never exceeds 79 characters,
// and is the line after a group-code line of the wanted code inside the
// variable's own entry.
#include "against_reference.h"
#include "drawing.h"
#include "fuzz_input.h"

#include <string>

namespace {

drawing_text_buffer drawing_text;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string raw(reinterpret_cast<const char*>(data), size);
    text_reader drawing{file_holding(data, size)};
    const drawing_text_view start = read_drawing_text(drawing, drawing_text);
    close_file(drawing.file);
    const std::string text = reference::drawing_text(raw);
    if (!start.read || start.text != text) {
        std::abort();
    }
    if (!reference::lookups_agree(start.text, text)) {
        std::abort();
    }
    return 0;
}
