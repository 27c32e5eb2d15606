// DOS text-mode reading of any bytes: the lines the tool reads in place over
// the raw bytes are the lines of the whole file converted in text mode, and
// the searched text of a drawing window is the plain rules' text.
#include "against_reference.h"
#include "drawing.h"
#include "reference_rules.h"
#include "text_mode.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    if (reference::tool_lines(text_data(raw)) != reference::text_mode(raw)) {
        std::abort();
    }
    if (raw.substr(0, binary_sentinel.size()) != binary_sentinel) {
        std::string window(raw.substr(0, window_size));
        if (raw.size() > window_size && raw[window_size - 1] == '\r') {
            window += raw[window_size];
        }
        if (reference::tool_lines(view_drawing(window).text) != reference::drawing_text(raw)) {
            std::abort();
        }
    }
    return 0;
}
