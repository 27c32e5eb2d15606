// Any bytes behind the binary DXF sentinel: the tag walk and the three
// lookups give what the plain rules give, whatever the tags' codes, types
// and cuts.
#include "against_reference.h"
#include "drawing.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string raw(binary_sentinel);
    raw.append(reinterpret_cast<const char*>(data), size);
    const std::string window = raw.substr(0, window_size + 1);
    const std::string difference = reference::run_differs(window, raw);
    if (!difference.empty()) {
        (void)std::fprintf(stderr, "%s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
