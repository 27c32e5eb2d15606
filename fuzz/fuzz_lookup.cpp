// Any bytes as a text drawing: the window read through a real file and the
// three lookups give what the plain rules give, and so does the choice
// between a drawing and a file that is none. A value never holds an LF and
// never exceeds 79 characters.
#include "against_reference.h"
#include "drawing.h"
#include "fuzz_input.h"

#include <cstdio>
#include <cstdlib>

namespace {

drawing_buffer drawing_text;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const platform_file drawing = file_holding(data, size);
    const window_read window = read_window(drawing, drawing_text, file_facts{});
    close_file(drawing);
    if (!window.succeeded) {
        std::abort();
    }
    const std::string difference =
        reference::run_differs(std::string_view(drawing_text.data(), window.length), raw);
    if (!difference.empty()) {
        (void)std::fprintf(stderr, "%s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
