// Any bytes as a drawing: the window read and the three lookups give what the
// plain rules give. A value never holds an LF, never exceeds 79 characters,
// and is the line after a group-code line of the wanted code inside the
// variable's own entry.
#include "drawing.h"
#include "fuzz_input.h"
#include "header_lookup.h"
#include "reference_rules.h"

#include <string>

namespace {

drawing_text_buffer drawing_text;

reference::outcome as_reference(lookup_outcome outcome) {
    switch (outcome) {
        case lookup_outcome::found: return reference::outcome::found;
        case lookup_outcome::absent: return reference::outcome::absent;
        case lookup_outcome::missing_entry: break;
    }
    return reference::outcome::missing_entry;
}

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
    struct wanted {
        const char* name;
        const char* code;
    };
    for (const wanted each :
         {wanted{"$DIMSCALE", "40"}, wanted{"$INSBASE", "10"}, wanted{"$INSBASE", "20"}}) {
        const header_value value = find_header_value(start.text, each.name, each.code);
        if (value.value.find('\n') != std::string_view::npos || value.value.size() > 79) {
            std::abort();
        }
        const reference::lookup expected = reference::find(text, each.name, each.code);
        if (as_reference(value.outcome) != expected.result || value.value != expected.value) {
            std::abort();
        }
    }
    return 0;
}
