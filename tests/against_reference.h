// The tool's three lookups of a run against the plain rules: shared by the
// differential test and the lookup fuzz target.
#pragma once

#include "header_lookup.h"
#include "reference_rules.h"

#include <string_view>

namespace reference {

inline outcome as_reference(lookup_outcome tool_outcome) {
    switch (tool_outcome) {
        case lookup_outcome::found: return outcome::found;
        case lookup_outcome::absent: return outcome::absent;
        case lookup_outcome::missing_entry: break;
    }
    return outcome::missing_entry;
}

// Runs the three lookups of a run on the tool's text and on the plain
// rules' text. True when every outcome and value agree, and no value holds
// an LF or exceeds 79 characters. Counts the plain outcomes in `seen`
// (indexed by outcome) when it is given.
inline bool lookups_agree(std::string_view tool_text, std::string_view plain_text,
                          int* seen = nullptr) {
    struct wanted {
        const char* name;
        const char* code;
    };
    constexpr wanted lookups[] = {{"$DIMSCALE", "40"}, {"$INSBASE", "10"}, {"$INSBASE", "20"}};
    bool agree = true;
    for (const wanted& each : lookups) {
        const header_value value = find_header_value(tool_text, each.name, each.code);
        const lookup expected = find(plain_text, each.name, each.code);
        if (seen != nullptr) {
            ++seen[static_cast<int>(expected.result)];
        }
        agree = agree && as_reference(value.outcome) == expected.result &&
                value.value == expected.value && value.value.find('\n') == std::string_view::npos &&
                value.value.size() <= 79;
    }
    return agree;
}

}  // namespace reference
