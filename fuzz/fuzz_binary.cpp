// Any bytes behind the binary DXF sentinel: the tag walk and the three
// lookups give what the plain rules give, whatever the tags' codes, types
// and cuts.
#include "against_reference.h"
#include "drawing.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string raw(binary_sentinel);
    raw.append(reinterpret_cast<const char*>(data), size);
    const std::string window = raw.substr(0, drawing_window + 1);
    if (!reference::run_agrees(window, raw)) {
        std::abort();
    }
    return 0;
}
