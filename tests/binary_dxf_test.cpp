// Binary drawings through the run's lookups.
#include "binary_dxf.h"

#include "binary_drawing.h"
#include "reference_rules.h"
#include "run_lookups.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// Each row builds a whole drawing in memory and compares the run's three results, in this order:
// $DIMSCALE 40, $INSBASE 10, $INSBASE 20. "(null)" stands for a variable that was not found, "<4>"
// for one whose entry lacks the wanted pair. A file refused as a drawing gives a single result
// instead of three.
TEST(RunLookups, BinaryDrawings) {
    using values = std::vector<std::string>;
    struct run_case {
        const char* comment;
        binary_drawing drawing;
        values expected;
    };
    // The plain `auto` return copies the builder. header() returns a reference into the temporary,
    // which would dangle if the lambda passed it on as a reference.
    const auto r12 = [] { return binary_drawing{true}.header("AC1009"); };
    const auto r2000 = [] { return binary_drawing{false}.header("AC1015"); };
    const values nulls{"(null)", "(null)", "(null)"};
    const values not_a_drawing{"<not a drawing>"};
    // The expected texts also fix how doubles are written: 48 gains ".0", and 0.1 + 0.2 keeps the
    // 17 digits needed to read the same double back. In the rows with other types, a value stepped
    // over by the wrong size would shift the tags after it, so the reals at the end would no
    // longer be found.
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
        {"a header variable first, R12",
         binary_drawing{true}.variable("$DIMSCALE").real(40, 4),
         {"4.0", "(null)", "(null)"}},
        {"a header variable first, R2000",
         binary_drawing{false}.variable("$DIMSCALE").real(40, 4),
         {"4.0", "(null)", "(null)"}},
        {"the sentinel alone: no drawing", binary_drawing{false}, not_a_drawing},
        {"a first tag cut by the window: no drawing",
         binary_drawing{false, std::string(binary_sentinel) + std::string("\0\0SECT", 6)},
         not_a_drawing},
        {"a comment first: no drawing",
         binary_drawing{false}.text(999, "x").variable("$DIMSCALE").real(40, 4), not_a_drawing},
        {"another section tag first: no drawing",
         binary_drawing{true}.text(0, "ENDSEC").variable("$DIMSCALE").real(40, 4), not_a_drawing},
        {"a name without its $ first: no drawing",
         binary_drawing{true}.variable("DIMSCALE").real(40, 4), not_a_drawing},
        {"bytes that are no tags: no drawing",
         binary_drawing{
             true, std::string(binary_sentinel) + std::string("\x07\x13\x8c\xfe\x42\x00\x99", 7)},
         not_a_drawing},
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

// The lengths run past 16 and 32, so the closing NUL falls on both sides of a 16-byte block's edge
// as well as inside a block.
TEST(RunLookups, BinaryStringsEndAtTheirFirstNul) {
    // Every length up to 40, bytes with the high bit set or next to 0, and
    // a string the drawing's end cuts.
    const char fillers[] = {'x', '\x80', '\xff', '\x01'};
    for (std::size_t length = 0; length <= 40; ++length) {
        for (const char filler : fillers) {
            const std::string comment(length, filler);
            binary_drawing drawing{false};
            // $DIMSCALE is found here if the walk leaves the comment right after its NUL. A stop
            // one byte early or late would read the next group code from the wrong two bytes.
            drawing.header("AC1015").text(999, comment).variable("$DIMSCALE").real(40, 48);
            EXPECT_EQ(run_lookups(drawing.bytes),
                      (std::vector<std::string>{"48.0", "(null)", "(null)"}))
                << length << " bytes of " << static_cast<int>(filler);

            binary_drawing cut{false};
            // raw() adds no NUL, so the comment runs to the end of the data and the walk has to
            // stop there. The header before it is whole, which is why the result is three nulls
            // and not "<not a drawing>".
            cut.header("AC1015").raw(999, comment);
            EXPECT_EQ(run_lookups(cut.bytes),
                      (std::vector<std::string>{"(null)", "(null)", "(null)"}))
                << "cut after " << length << " bytes of " << static_cast<int>(filler);
        }
    }
}

// The run looks at the first 10,000 bytes of a drawing. Three sizes move that limit from just
// after the wanted double, to inside it, to inside the tag that names the variable.
TEST(RunLookups, BinaryWindowCutsTheDrawing) {
    // A comment fills the window up to where the wanted tags stand.
    const auto drawing_with_gap = [](std::size_t gap) {
        binary_drawing drawing{false};
        drawing.header("AC1015").text(999, std::string(gap, 'x'));
        drawing.variable("$DIMSCALE").real(40, 48);
        return drawing.bytes;
    };
    // Each byte of gap adds one byte to the file. With an empty comment the drawing takes 86
    // bytes, so the gap is 9,914 and the double ends exactly at byte 10,000. At gap + 1 the double
    // loses its last byte; at gap + 13 the name's tag would end at byte 10,003, so its last two
    // letters and its NUL fall outside.
    const std::size_t gap = 10000 - drawing_with_gap(0).size();
    const std::string fits = drawing_with_gap(gap);
    // The cases below count from this exact size, so the test stops here if the builder's output
    // does not add up.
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

// A value of the size the plain rules give `code`: 8, 4, 2 or 1 bytes, a
// string with its NUL, or a chunk's length byte and its bytes.
std::string value_of_reference_size(int code) {
    // Here -1 means a string and -2 a chunk; other results are a count of bytes.
    const int size = reference::value_size(code);
    // The explicit length 4 keeps the string's NUL in the value. The chunk's first byte, 3, counts
    // the three letters after it.
    return size == -1   ? std::string("abc\0", 4)
           : size == -2 ? std::string("\3xyz")
                        : std::string(static_cast<std::size_t>(size), '\x7f');
}

// Codes 0 to 1199 are read in both forms, which takes in the R12 step from one byte at 254 to the
// escaped form at 255.
TEST(ReadTag, EveryCodeTakesTheSizeOfTheDxfReference) {
    for (const bool r12 : {true, false}) {
        for (int code = 0; code < 1200; ++code) {
            // The empty string replaces the sentinel, so the bytes hold one tag and nothing else,
            // and read_tag can start at their first byte.
            binary_drawing tag{r12, ""};
            tag.raw(code, value_of_reference_size(code));
            const char* const end = tag.bytes.data() + tag.bytes.size();
            binary_tag read{};
            // The tag ends where the data ends, so this one comparison catches both errors: a size
            // too small returns a pointer short of `end`, and a size too large does not fit. The
            // third argument is true for 2-byte codes.
            EXPECT_EQ(read_tag(tag.bytes.data(), end, !r12, read), end)
                << "code " << code << (r12 ? ", R12" : ", R13 on");
            // The size alone would not show a wrong code, since many codes share one size.
            EXPECT_EQ(read.code, code);
        }
    }
}
