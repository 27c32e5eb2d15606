/*
 * Checks the header lookups of text drawings at two levels. The table test goes through look_up,
 * which views the text, finds the variables' entries and picks one value out of the walk over
 * them, so it shows the outcome of a single search. The run test hands a whole window to
 * run_lookups and compares the strings that come out, which also covers the decision whether the
 * window is a drawing at all. Found values lie in the shared value_buffer, so they are compared
 * before the next lookup.
 */
#include "header_lookup.h"

#include "run_lookups.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A well-formed header, as AutoCAD writes it, with LF or CR LF line ends.
const std::string autocad_header =
    "  0\nSECTION\n  2\nHEADER\n"
    "  9\n$ACADVER\n  1\nAC1009\n"
    "  9\n$INSBASE\n 10\n12.5\n 20\n-3.0\n 30\n0.0\n"
    "  9\n$DIMSCALE\n 40\n48.0\n"
    "  0\nENDSEC\n";

// Expects LF line ends: a text that already has CR LF would come out with CR CR LF. The single
// character is wrapped in a string because both branches of the conditional need a common type.
std::string with_cr_lf(const std::string& text) {
    std::string converted;
    for (const char c : text) {
        converted += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return converted;
}

constexpr auto found = lookup_outcome::found;
constexpr auto absent = lookup_outcome::absent;
constexpr auto no_pair = lookup_outcome::no_pair;

// One lookup as the run makes it: the entries of every variable in `text`,
// then the value of `name`'s component `code` in its entry.
header_value look_up(const std::string& text, std::string_view name, std::uint16_t code) {
    drawing_view drawing = view_drawing(text);
    std::optional<header_value> wanted;
    for_each_value(drawing, find_variable_entries(drawing),
                   [&](const header_variable& variable, const value_component& component,
                       const header_value& value) {
                       if (variable.name == name && component.code.number == code) {
                           wanted = value;
                       }
                       // True while the value is still sought, false once it is stored. The stored
                       // value refers to text in value_buffer, which the caller reads after the
                       // walk.
                       return !wanted;
                   });
    // Empty means that the walk never offered this name and code, for instance after a misspelt
    // name in a table row. That differs from a variable missing in the text, which arrives here as
    // a value with the outcome absent. ADD_FAILURE is used since the fatal assertions of
    // GoogleTest cannot stand in a function that returns a value.
    if (!wanted) {
        ADD_FAILURE() << name << " " << code << " is no lookup of the run";
        return {};
    }
    return *wanted;
}

}  // namespace

TEST(LookUp, Table) {
    struct lookup_case {
        const char* comment;
        std::string text;
        const char* name;
        std::uint16_t code;
        lookup_outcome outcome;
        // Empty unless the outcome is found, though an empty value line is found with an empty
        // value too.
        std::string value;
    };
    const lookup_case cases[] = {
        {"scale", autocad_header, "$DIMSCALE", 40, found, "48.0"},
        {"base X", autocad_header, "$INSBASE", 10, found, "12.5"},
        {"base Y searches from the same name, not after X", autocad_header, "$INSBASE", 20, found,
         "-3.0"},
        {"CR LF lines are read in place", with_cr_lf(autocad_header), "$INSBASE", 20, found,
         "-3.0"},
        {"group codes without padding (LibreCAD)", "9\n$DIMSCALE\n40\n1\n", "$DIMSCALE", 40, found,
         "1"},
        {"tabs and spaces around the code and the name", " 9\t\n\t$DIMSCALE \n\t40 \n2\n",
         "$DIMSCALE", 40, found, "2"},
        {"spaces of the value are kept", "9\n$DIMSCALE\n 40\n  1.0  \n", "$DIMSCALE", 40, found,
         "  1.0  "},
        {"a CR that is no part of a CR LF pair stays in the value", "9\n$DIMSCALE\n40\n1.0\r\r\n",
         "$DIMSCALE", 40, found, "1.0\r"},
        {"an empty value line", "9\n$DIMSCALE\n 40\n\n  9\n", "$DIMSCALE", 40, found, ""},
        {"79 characters fit", "9\n$DIMSCALE\n 40\n" + std::string(79, '7') + "\n", "$DIMSCALE", 40,
         found, std::string(79, '7')},
        {"an X ending in 20 is a value, not Y's code", "9\n$INSBASE\n 10\n120\n 20\n40\n",
         "$INSBASE", 20, found, "40"},
        {"an X of 20 (LibreCAD)", "9\n$INSBASE\n10\n20\n20\n40\n30\n0\n", "$INSBASE", 20, found,
         "40"},
        {"a code ending in 40 is another code", "9\n$DIMSCALE\n140\n7\n 40\n2.0\n", "$DIMSCALE", 40,
         found, "2.0"},
        {"040 and +40 are other lines than 40", "9\n$DIMSCALE\n040\n1\n+40\n2\n 40\n3\n",
         "$DIMSCALE", 40, found, "3"},
        {"00 is no code that ends the entry", "9\n$DIMSCALE\n00\nX\n 40\n4\n", "$DIMSCALE", 40,
         found, "4"},

        // Only a header variable's name line counts; the search goes on past
        // anything else that mentions the name.
        {"a comment that mentions the name", "999\n$DIMSCALE\n  9\n$DIMSCALE\n 40\n2.0\n",
         "$DIMSCALE", 40, found, "2.0"},
        {"a longer name is another variable", "  9\n$INSBASEX\n 10\n5\n  9\n$INSBASE\n 10\n6\n",
         "$INSBASE", 10, found, "6"},
        {"a string value that holds the name",
         "  9\n$MENU\n  1\n$DIMSCALE\n  9\n$DIMSCALE\n40\n3\n", "$DIMSCALE", 40, found, "3"},
        {"a name that does not fill its line", "  9\n$DIMSCALE 2\n 40\n1.0\n", "$DIMSCALE", 40,
         absent, ""},
        {"a code 9 line with more on it", " 19\n$DIMSCALE\n 40\n1.0\n", "$DIMSCALE", 40, absent,
         ""},
        {"the first line has no line before it", "$DIMSCALE\n 40\n1.0\n", "$DIMSCALE", 40, absent,
         ""},
        {"a stray CR before the name", "  9\n\r$DIMSCALE\n 40\n1.0\n", "$DIMSCALE", 40, absent, ""},
        {"name absent", "  9\n$DIMSTYLE\n  2\nSTANDARD\n", "$DIMSCALE", 40, absent, ""},
        {"empty text", "", "$DIMSCALE", 40, absent, ""},
        {"lower case is another name", "9\n$dimscale\n 40\n1.0\n", "$DIMSCALE", 40, absent, ""},

        {"no pair of the code before the next variable",
         "  9\n$DIMSCALE\n 70\n1\n  9\n$LTSCALE\n 40\n3.0\n", "$DIMSCALE", 40, no_pair, ""},
        {"no pair before the end of the section", "  9\n$DIMSCALE\n  0\nENDSEC\n 40\n1.0\n",
         "$DIMSCALE", 40, no_pair, ""},
        {"no pair at all", "  9\n$DIMSCALE\n", "$DIMSCALE", 40, no_pair, ""},
        {"the name on the last line, without its line end", "  9\n$DIMSCALE", "$DIMSCALE", 40,
         no_pair, ""},
        {"the code line has no line end", "9\n$DIMSCALE\n 40", "$DIMSCALE", 40, no_pair, ""},
        {"the value line has no line end", "9\n$DIMSCALE\n 40\n1.0", "$DIMSCALE", 40, no_pair, ""},
        {"a skipped pair's value has no line end", "9\n$INSBASE\n 10\n1.0", "$INSBASE", 20, no_pair,
         ""},
        {"80 characters do not fit", "9\n$DIMSCALE\n 40\n" + std::string(80, '8') + "\n",
         "$DIMSCALE", 40, no_pair, ""},
    };
    for (const lookup_case& each : cases) {
        const header_value result = look_up(each.text, each.name, each.code);
        EXPECT_EQ(result.outcome, each.outcome) << each.comment;
        EXPECT_EQ(std::string(result.value), each.value) << each.comment;
        if (result.outcome == found) {
            // A found value must start at the very beginning of value_buffer, so a view into the
            // drawing's own text would fail here even with equal characters.
            EXPECT_EQ(result.value.data(), value_buffer.data()) << each.comment;
        }
    }
}

TEST(RunLookups, TextDrawings) {
    using values = std::vector<std::string>;
    struct run_case {
        const char* comment;
        std::string window;
        // In the order $DIMSCALE, $INSBASE code 10, $INSBASE code 20, whatever their order in the
        // window; a refused window gives one string instead of three.
        values expected;
    };
    const values not_a_drawing{"<not a drawing>"};
    // What three absent variables give: the window is accepted as a drawing, but no name is found.
    // An entry that exists without the wanted pair shows as "<4>" instead, as X does in the second
    // row, where $INSBASE has code 20 alone.
    const values nulls{"(null)", "(null)", "(null)"};
    // The first group is accepted, the second refused, by the first pair after any 999 comments.
    // In the row with two comments, (999, made by hand) and (999, empty) are skipped and (0,
    // SECTION) decides; with (0, EOF) there the window is refused. Being accepted is separate from
    // holding variables: the window that begins with HEADER has a whole $INSBASE entry and is
    // still refused, because its first two lines are HEADER and 9. Both lines of the deciding pair
    // need their LF, so a window ending right after SECTION is refused too.
    const run_case cases[] = {
        {"AutoCAD's header", autocad_header, {"48.0", "12.5", "-3.0"}},
        {"the X lookup fails after the scale",
         "9\n$DIMSCALE\n40\n2\n9\n$INSBASE\n20\n1\n9\n",
         {"2", "<4>", "1"}},
        {"a drawing without the variables", "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n", nulls},
        {"comments before the section", "999\nmade by hand\n999\n\n  0\nSECTION\n  0\nEOF\n",
         nulls},
        {"a section after a UTF-8 mark, blanks around its lines", "\xEF\xBB\xBF  0 \n\tSECTION \n",
         nulls},
        {"a header variable first", "  9\n$INSBASE\n 10\n1\n 20\n2\n", {"(null)", "1", "2"}},
        {"a UTF-8 mark, then a header variable first",
         "\xEF\xBB\xBF  9\r\n$INSBASE\r\n 10\r\n1.0\r\n 20\r\n2.0\r\n  9\r\n$DIMSCALE\r\n "
         "40\r\n3\r\n",
         {"3", "1.0", "2.0"}},

        {"an empty file", "", not_a_drawing},
        {"a letter", "Dear Sir,\nthe plans follow.\n", not_a_drawing},
        {"a list file", "PLAN\r\n", not_a_drawing},
        {"CR line ends only: one line", "  0\rSECTION\r  9\r$DIMSCALE\r 40\r1.0\r", not_a_drawing},
        {"NUL bytes", std::string(10000, '\0'), not_a_drawing},
        {"a sign is not a digit", "-1\nX\n", not_a_drawing},
        {"a mark alone", "\xEF\xBB\xBF", not_a_drawing},
        {"a number first, as a list file naming 4711", "4711\r\n", not_a_drawing},
        {"a number and a name", "4711\n$DIMSCALE\n 40\n1\n", not_a_drawing},
        {"a header cut before its variables", "HEADER\n  9\n$INSBASE\n 10\n1\n 20\n2\n",
         not_a_drawing},
        {"another pair first", "  0\nEOF\n", not_a_drawing},
        {"a comment, then another pair", "999\nmade by hand\n  0\nEOF\n", not_a_drawing},
        {"a name without its $", "  9\nDIMSCALE\n 40\n1\n", not_a_drawing},
        {"040 is not 0", "040\nSECTION\n", not_a_drawing},
        {"the first pair cut: no line end after SECTION", "  0\nSECTION", not_a_drawing},
        {"comments only, the last one cut", "999\nxxxx\n999\nxx", not_a_drawing},
    };
    for (const run_case& each : cases) {
        // Vectors are equal when their sizes and elements agree, so an extra, missing or swapped
        // result fails as well as a wrong one.
        EXPECT_EQ(run_lookups(each.window), each.expected) << each.comment;
    }
}
