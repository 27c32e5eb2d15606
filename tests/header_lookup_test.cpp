#include "header_lookup.h"

#include "binary_drawing.h"
#include "binary_dxf.h"

#include <gtest/gtest.h>

#include <limits>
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

std::string with_cr_lf(const std::string& text) {
    std::string converted;
    for (const char c : text) {
        converted += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return converted;
}

constexpr auto found = lookup_outcome::found;
constexpr auto absent = lookup_outcome::absent;
constexpr auto missing = lookup_outcome::missing_entry;

// The three lookups of a run over a drawing's window, each as its value,
// "(null)" or "<4>"; "<not a drawing>" when the run refuses the file.
std::vector<std::string> run_lookups(const std::string& window) {
    const drawing_view drawing = view_drawing(window);
    const wanted_entries entries = find_wanted_entries(drawing);
    if (is_not_a_drawing(drawing, entries)) {
        return {"<not a drawing>"};
    }
    std::vector<std::string> values;
    for (std::size_t i = 0; i < wanted_values.size(); ++i) {
        const header_value value = value_in_entry(drawing, entries[i], wanted_values[i].group_code);
        values.emplace_back(value.outcome == found    ? std::string(value.value)
                            : value.outcome == absent ? "(null)"
                                                      : "<4>");
    }
    return values;
}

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
        {"CR LF lines are read in place", with_cr_lf(autocad_header), "$INSBASE", "20", found,
         "-3.0"},
        {"group codes without padding (LibreCAD)", "9\n$DIMSCALE\n40\n1\n", "$DIMSCALE", "40",
         found, "1"},
        {"tabs and spaces around the code and the name", " 9\t\n\t$DIMSCALE \n\t40 \n2\n",
         "$DIMSCALE", "40", found, "2"},
        {"spaces of the value are kept", "9\n$DIMSCALE\n 40\n  1.0  \n", "$DIMSCALE", "40", found,
         "  1.0  "},
        {"a CR that is no part of a CR LF pair stays in the value", "9\n$DIMSCALE\n40\n1.0\r\r\n",
         "$DIMSCALE", "40", found, "1.0\r"},
        {"an empty value line", "9\n$DIMSCALE\n 40\n\n  9\n", "$DIMSCALE", "40", found, ""},
        {"79 characters fit", "9\n$DIMSCALE\n 40\n" + std::string(79, '7') + "\n", "$DIMSCALE",
         "40", found, std::string(79, '7')},
        {"an X ending in 20 is a value, not Y's code", "9\n$INSBASE\n 10\n120\n 20\n40\n",
         "$INSBASE", "20", found, "40"},
        {"an X of 20 (LibreCAD)", "9\n$INSBASE\n10\n20\n20\n40\n30\n0\n", "$INSBASE", "20", found,
         "40"},
        {"a code ending in 40 is another code", "9\n$DIMSCALE\n140\n7\n 40\n2.0\n", "$DIMSCALE",
         "40", found, "2.0"},

        // Only a header variable's name line counts; the search goes on past
        // anything else that mentions the name.
        {"a comment that mentions the name", "999\n$DIMSCALE\n  9\n$DIMSCALE\n 40\n2.0\n",
         "$DIMSCALE", "40", found, "2.0"},
        {"a longer name is another variable", "  9\n$INSBASEX\n 10\n5\n  9\n$INSBASE\n 10\n6\n",
         "$INSBASE", "10", found, "6"},
        {"a string value that holds the name",
         "  9\n$MENU\n  1\n$DIMSCALE\n  9\n$DIMSCALE\n40\n3\n", "$DIMSCALE", "40", found, "3"},
        {"a name that does not fill its line", "  9\n$DIMSCALE 2\n 40\n1.0\n", "$DIMSCALE", "40",
         absent, ""},
        {"a code 9 line with more on it", " 19\n$DIMSCALE\n 40\n1.0\n", "$DIMSCALE", "40", absent,
         ""},
        {"the first line has no line before it", "$DIMSCALE\n 40\n1.0\n", "$DIMSCALE", "40", absent,
         ""},
        {"a stray CR before the name", "  9\n\r$DIMSCALE\n 40\n1.0\n", "$DIMSCALE", "40", absent,
         ""},
        {"name absent", autocad_header, "$DIMSTYLE", "40", absent, ""},
        {"empty text", "", "$DIMSCALE", "40", absent, ""},
        {"lower case is another name", "9\n$dimscale\n 40\n1.0\n", "$DIMSCALE", "40", absent, ""},

        {"no pair of the code before the next variable",
         "  9\n$DIMSCALE\n 70\n1\n  9\n$LTSCALE\n 40\n3.0\n", "$DIMSCALE", "40", missing, ""},
        {"no pair before the end of the section", "  9\n$DIMSCALE\n  0\nENDSEC\n 40\n1.0\n",
         "$DIMSCALE", "40", missing, ""},
        {"no pair at all", "  9\n$DIMSCALE\n", "$DIMSCALE", "40", missing, ""},
        {"the name on the last line, without its line end", "  9\n$DIMSCALE", "$DIMSCALE", "40",
         missing, ""},
        {"the code line has no line end", "9\n$DIMSCALE\n 40", "$DIMSCALE", "40", missing, ""},
        {"the value line has no line end", "9\n$DIMSCALE\n 40\n1.0", "$DIMSCALE", "40", missing,
         ""},
        {"a skipped pair's value has no line end", "9\n$INSBASE\n 10\n1.0", "$INSBASE", "20",
         missing, ""},
        {"80 characters do not fit", "9\n$DIMSCALE\n 40\n" + std::string(80, '8') + "\n",
         "$DIMSCALE", "40", missing, ""},
    };
    for (const lookup_case& each : cases) {
        const header_value result = find_header_value(each.text, each.name, each.code);
        EXPECT_EQ(result.outcome, each.outcome) << each.comment;
        EXPECT_EQ(std::string(result.value), each.value) << each.comment;
    }
}

TEST(RunLookups, TextDrawings) {
    using values = std::vector<std::string>;
    struct run_case {
        const char* comment;
        std::string window;
        values expected;
    };
    const values not_a_drawing{"<not a drawing>"};
    const values nulls{"(null)", "(null)", "(null)"};
    const run_case cases[] = {
        {"AutoCAD's header", autocad_header, {"48.0", "12.5", "-3.0"}},
        {"the X lookup fails after the scale",
         "9\n$DIMSCALE\n40\n2\n9\n$INSBASE\n20\n1\n9\n",
         {"2", "<4>", "1"}},
        {"a drawing without the variables", "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n", nulls},
        {"a drawing that starts with a comment", "999\nmade by hand\n  0\nEOF\n", nulls},
        {"a group code after a UTF-8 mark", "\xEF\xBB\xBF  0\nSECTION\n", nulls},
        {"one variable is enough to be a drawing",
         "HEADER\n  9\n$INSBASE\n 10\n1\n 20\n2\n",
         {"(null)", "1", "2"}},

        {"an empty file", "", not_a_drawing},
        {"a letter", "Dear Sir,\nthe plans follow.\n", not_a_drawing},
        {"a list file", "PLAN\r\n", not_a_drawing},
        {"CR line ends only: one line", "  0\rSECTION\r  9\r$DIMSCALE\r 40\r1.0\r", not_a_drawing},
        {"NUL bytes", std::string(10000, '\0'), not_a_drawing},
        {"a sign is not a digit", "-1\nX\n", not_a_drawing},
        {"a mark alone", "\xEF\xBB\xBF", not_a_drawing},
    };
    for (const run_case& each : cases) {
        EXPECT_EQ(run_lookups(each.window), each.expected) << each.comment;
    }
}

TEST(RunLookups, BinaryDrawings) {
    using values = std::vector<std::string>;
    struct run_case {
        const char* comment;
        binary_drawing drawing;
        values expected;
    };
    const auto r12 = [] { return binary_drawing{true}.header("AC1009"); };
    const auto r2000 = [] { return binary_drawing{false}.header("AC1015"); };
    const values nulls{"(null)", "(null)", "(null)"};
    const run_case cases[] = {
        {"R12",
         r12()
             .variable("$INSBASE")
             .real(10, 120)
             .real(20, 20)
             .real(30, 0)
             .variable("$DIMSCALE")
             .real(40, 48),
         {"48.0", "120.0", "20.0"}},
        {"R2000",
         r2000()
             .variable("$DIMSCALE")
             .real(40, 0.1 + 0.2)
             .variable("$INSBASE")
             .real(10, -3.5e20)
             .real(20, 1e-20),
         {"0.30000000000000004", "-3.5e+20", "1e-20"}},
        {"R12: other types are stepped over, a 255-escaped code among them",
         r12()
             .variable("$ACADMAINTVER")
             .raw(70, std::string("\6\0", 2))
             .variable("$X")
             .raw(370, std::string("\1\0", 2))
             .variable("$INSBASE")
             .real(10, 1)
             .raw(294, "\1")
             .real(20, 2)
             .variable("$DIMSCALE")
             .real(40, 3),
         {"3.0", "1.0", "2.0"}},
        {"R2000: ints, a bool, a handle, a binary chunk",
         r2000()
             .variable("$A")
             .raw(90, "abcd")
             .raw(290, "\1")
             .raw(160, "12345678")
             .raw(310, std::string("\3xyz"))
             .text(5, "1F")
             .raw(1071, "wxyz")
             .variable("$DIMSCALE")
             .real(40, 2.5),
         {"2.5", "(null)", "(null)"}},
        {"$INSBASEX before $INSBASE",
         r2000()
             .variable("$INSBASEX")
             .real(10, 9)
             .real(20, 9)
             .variable("$INSBASE")
             .real(10, 1)
             .real(20, 2),
         {"(null)", "1.0", "2.0"}},
        {"an entry without 20",
         r12()
             .variable("$DIMSCALE")
             .real(40, 1)
             .variable("$INSBASE")
             .real(10, 5)
             .real(30, 0)
             .variable("$X"),
         {"1.0", "5.0", "<4>"}},
        {"an entry that ends the section",
         r12().variable("$DIMSCALE").text(0, "ENDSEC"),
         {"<4>", "(null)", "(null)"}},
        {"a comment string that is the name",
         r2000().text(999, "$DIMSCALE").real(40, 7).variable("$DIMSCALE").real(40, 8),
         {"8.0", "(null)", "(null)"}},
        {"the sentinel alone", binary_drawing{false}, nulls},
        {"no $ACADVER and no SECTION first: R12",
         binary_drawing{true}.variable("$DIMSCALE").real(40, 4),
         {"4.0", "(null)", "(null)"}},
        {"no SECTION first, $ACADVER tells R2000",
         binary_drawing{false}
             .text(999, "x")
             .variable("$ACADVER")
             .text(1, "AC1015")
             .variable("$DIMSCALE")
             .real(40, 4),
         {"4.0", "(null)", "(null)"}},
        {"the name's tag is cut: absent", r12().raw(9, "$DIMSC"), nulls},
        {"the value is cut inside the entry: status 4",
         r12().variable("$DIMSCALE").raw(40, "\0\0\0\0"),
         {"<4>", "(null)", "(null)"}},
        {"the entry ends with the file", r12().variable("$DIMSCALE"), {"<4>", "(null)", "(null)"}},
    };
    for (const run_case& each : cases) {
        EXPECT_EQ(run_lookups(each.drawing.bytes), each.expected) << each.comment;
    }
}

TEST(RunLookups, BinaryStringsEndAtTheirFirstNul) {
    // Strings are searched 16 bytes at a time: every length across three
    // blocks, bytes with the high bit set or next to 0, and a string the
    // drawing's end cuts, with and without a whole block left.
    const char fillers[] = {'x', '\x80', '\xff', '\x01'};
    for (std::size_t length = 0; length <= 40; ++length) {
        for (const char filler : fillers) {
            const std::string comment(length, filler);
            binary_drawing drawing{false};
            drawing.header("AC1015").text(999, comment).variable("$DIMSCALE").real(40, 48);
            EXPECT_EQ(run_lookups(drawing.bytes),
                      (std::vector<std::string>{"48.0", "(null)", "(null)"}))
                << length << " bytes of " << static_cast<int>(filler);

            binary_drawing cut{false};
            cut.header("AC1015").raw(999, comment);
            EXPECT_EQ(run_lookups(cut.bytes),
                      (std::vector<std::string>{"(null)", "(null)", "(null)"}))
                << "cut after " << length << " bytes of " << static_cast<int>(filler);
        }
    }
}

TEST(RunLookups, BinaryWindowCutsTheDrawing) {
    // A comment fills the window up to where the wanted tags stand.
    const auto drawing_with_gap = [](std::size_t gap) {
        binary_drawing drawing{false};
        drawing.header("AC1015").text(999, std::string(gap, 'x'));
        drawing.variable("$DIMSCALE").real(40, 48);
        return drawing.bytes;
    };
    const std::size_t gap = 10000 - drawing_with_gap(0).size();
    const std::string fits = drawing_with_gap(gap);
    ASSERT_EQ(fits.size(), 10000u);
    EXPECT_EQ(run_lookups(fits), (std::vector<std::string>{"48.0", "(null)", "(null)"}));
    // One byte more and the double is cut: the entry holds no whole pair.
    EXPECT_EQ(run_lookups(drawing_with_gap(gap + 1)),
              (std::vector<std::string>{"<4>", "(null)", "(null)"}));
    // Further on, the name's own tag (12 bytes, before the 10 of the double)
    // is cut: the variable lies past the window.
    EXPECT_EQ(run_lookups(drawing_with_gap(gap + 13)),
              (std::vector<std::string>{"(null)", "(null)", "(null)"}));
}

TEST(FormatDouble, LaidOutAsPythonRepr) {
    struct double_case {
        double value;
        const char* text;
    };
    const double_case cases[] = {
        {48.0, "48.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-20, "1e-20"},
        {-3.5e20, "-3.5e+20"},
        {1e16, "1e+16"},
        {1e15, "1000000000000000.0"},
        {123456789012345678.0, "1.2345678901234568e+17"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {120.0, "120.0"},
        {0.5, "0.5"},
        // Whole numbers up to 2^53 are written as integers; from there on,
        // and for a half next to them, as the shortest digits are.
        {-1000.0, "-1000.0"},
        {9007199254740991.0, "9007199254740991.0"},
        {9007199254740992.0, "9007199254740992.0"},
        {9007199254740994.0, "9007199254740994.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {2251799813685247.5, "2251799813685247.5"},
        {1e22, "1e+22"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const double_case& each : cases) {
        char text[32];
        EXPECT_EQ(std::string(text, format_double(each.value, text)), each.text);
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
