#include "header_lookup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A well-formed header, as AutoCAD writes it with LF line ends.
const std::string autocad_header =
    "  0\nSECTION\n  2\nHEADER\n"
    "  9\n$ACADVER\n  1\nAC1009\n"
    "  9\n$INSBASE\n 10\n12.5\n 20\n-3.0\n 30\n0.0\n"
    "  9\n$DIMSCALE\n 40\n48.0\n"
    "  0\nENDSEC\n";

constexpr auto found = lookup_outcome::found;
constexpr auto absent = lookup_outcome::absent;
constexpr auto missing = lookup_outcome::missing_entry;

}  // namespace

TEST(FindHeaderValue, Table) {
    struct lookup_case {
        const char* comment;
        std::string text;
        const char* name;
        const char* code;
        lookup_outcome outcome;
        std::string value;
    };
    const lookup_case cases[] = {
        {"scale", autocad_header, "$DIMSCALE", "40", found, "48.0"},
        {"base X", autocad_header, "$INSBASE", "10", found, "12.5"},
        {"base Y searches from the same name, not after X", autocad_header, "$INSBASE", "20", found,
         "-3.0"},
        {"group codes without padding (LibreCAD)", "9\n$DIMSCALE\n40\n1\n", "$DIMSCALE", "40",
         found, "1"},
        {"tabs and spaces around the code", "$DIMSCALE\n\t40 \n2\n", "$DIMSCALE", "40", found, "2"},
        {"spaces of the value are kept", "$DIMSCALE\n 40\n  1.0  \n", "$DIMSCALE", "40", found,
         "  1.0  "},
        {"a lone CR in the value is kept", "$DIMSCALE\n 40\n1.0\r\n", "$DIMSCALE", "40", found,
         "1.0\r"},
        {"an empty value line", "$DIMSCALE\n 40\n\n  9\n", "$DIMSCALE", "40", found, ""},
        {"79 characters fit", "$DIMSCALE\n 40\n" + std::string(79, '7') + "\n", "$DIMSCALE", "40",
         found, std::string(79, '7')},
        {"the name may start a longer name", "  9\n$INSBASEX\n 10\n5\n", "$INSBASE", "10", found,
         "5"},
        {"an X ending in 20 is a value, not Y's code", "$INSBASE\n 10\n120\n 20\n40\n", "$INSBASE",
         "20", found, "40"},
        {"an X of 20 (LibreCAD)", "$INSBASE\n10\n20\n20\n40\n30\n0\n", "$INSBASE", "20", found,
         "40"},
        {"a code ending in 40 is another code", "$DIMSCALE\n140\n7\n 40\n2.0\n", "$DIMSCALE", "40",
         found, "2.0"},

        {"name absent", autocad_header, "$DIMSTYLE", "40", absent, ""},
        {"empty text", "", "$DIMSCALE", "40", absent, ""},
        {"lower case is another name", "$dimscale\n 40\n1.0\n", "$DIMSCALE", "40", absent, ""},

        {"no pair of the code before the next variable",
         "  9\n$DIMSCALE\n 70\n1\n  9\n$LTSCALE\n 40\n3.0\n", "$DIMSCALE", "40", missing, ""},
        {"no pair before the end of the section", "  9\n$DIMSCALE\n  0\nENDSEC\n 40\n1.0\n",
         "$DIMSCALE", "40", missing, ""},
        {"no pair at all", "  9\n$DIMSCALE\n", "$DIMSCALE", "40", missing, ""},
        {"the name's line has no line end", "  9\n$DIMSCALE", "$DIMSCALE", "40", missing, ""},
        {"the code line has no line end", "$DIMSCALE\n 40", "$DIMSCALE", "40", missing, ""},
        {"the value line has no line end", "$DIMSCALE\n 40\n1.0", "$DIMSCALE", "40", missing, ""},
        {"a skipped pair's value has no line end", "$INSBASE\n 10\n1.0", "$INSBASE", "20", missing,
         ""},
        {"80 characters do not fit", "$DIMSCALE\n 40\n" + std::string(80, '8') + "\n", "$DIMSCALE",
         "40", missing, ""},
        {"CR line ends only: no line at all", "  9\r$DIMSCALE\r 40\r1.0\r", "$DIMSCALE", "40",
         missing, ""},
    };
    for (const lookup_case& each : cases) {
        const header_value result = find_header_value(each.text, each.name, each.code);
        EXPECT_EQ(result.outcome, each.outcome) << each.comment;
        EXPECT_EQ(std::string(result.value), each.value) << each.comment;
    }
}

TEST(FindHeaderValue, CopiesIntoValueBufferAndLeavesTheTextAlone) {
    const std::string text = autocad_header;
    const header_value result = find_header_value(text, "$DIMSCALE", "40");
    ASSERT_EQ(result.outcome, lookup_outcome::found);
    EXPECT_EQ(result.value.data(), value_buffer.data());
    EXPECT_STREQ(value_buffer.data(), "48.0");
    EXPECT_EQ(text, autocad_header);
}
