/*
 * Checks how a drawing's name is taken from a list file's first line or from an argument. Most of
 * the work is a table of raw list bytes and the stem expected from them, run through both the
 * tool's function and the plain rules in reference_rules.h, so the two must agree with the table
 * and thus with each other. Two small helpers feed that table: one turns a refusal into text that
 * can be compared, the other builds UTF-16 input. The later tests cover the stop condition for
 * reading, a list file on disk, and the length limit for arguments.
 */
#include "command_line.h"

#include "reference_rules.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace std::string_literals;

namespace {

// The stem built from a list file's start, or "<refused>".
std::string list_stem(const std::string& list_bytes) {
    static drawing_name_buffer name;
    const std::ptrdiff_t length = stem_from_list_bytes(list_bytes, name);
    // A length of 0 is an accepted empty stem, as for "\nPLAN\n", so a refusal needs a text of its
    // own. The length bounds the copy because the static buffer still holds bytes of earlier
    // cases.
    return length < 0 ? "<refused>" : std::string(name.data(), static_cast<std::size_t>(length));
}

// UTF-16 LE bytes of `units`, after the byte order mark.
std::string utf16(const std::u16string& units) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : units) {
        // Low byte first: U+010A becomes 0A 01, which puts an LF byte inside a character.
        bytes += static_cast<char>(unit & 0xff);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

}  // namespace

TEST(StemFromListBytes, FirstLineInDosTextMode) {
    struct list_case {
        const char* comment;
        std::string list_bytes;  // raw, as read
        std::string stem;
    };
    // Room for ".DXF" and the NUL is left. On POSIX this is the longest line
    // (PATH_MAX); on Windows, CreateFileW sets a lower bound itself.
    const std::size_t longest = std::min<std::size_t>(name_room, 4096) - 1 - 4;
    // The `s` suffix keeps a NUL and what follows it in the string. Some literals are split
    // because a hex escape takes in all hex digits after it: "\x8A" directly followed by B would
    // be read as one escape.
    const list_case cases[] = {
        {"line with its CR LF", "PLAN\r\nOTHER\r\n", "PLAN"},
        {"line with its LF", "PLAN\n", "PLAN"},
        {"a last line without a line end", "PLAN", "PLAN"},
        {"an extension already there is kept", "PLAN.DXF\n", "PLAN.DXF"},
        {"spaces before the line end stay", "PLAN  \r\n", "PLAN  "},
        {"a lone CR stays", "PL\rAN\r\r\n", "PL\rAN\r"},
        {"a path", "C:\\JOBS\\A1\\PLAN\r\n", "C:\\JOBS\\A1\\PLAN"},
        {"an empty first line", "\nPLAN\n", ""},
        {"a Ctrl-Z ends the line",
         "PLAN\x1a"
         "X\n",
         "PLAN"},
        {"a NUL after the line is not read", "PLAN\n\0"s, "PLAN"},
        {"the longest line", std::string(longest, 'p') + "\r\n", std::string(longest, 'p')},
        {"a UTF-8 mark is skipped", "\xEF\xBB\xBFPL\xC3\x84N\r\n", "PL\xC3\x84N"},
        {"UTF-16 LE", utf16(u"\u041f\u041b\u0410\u041d\r\nX\r\n"),
         "\xD0\x9F\xD0\x9B\xD0\x90\xD0\x9D"},
        {"UTF-16 LE without a line end", utf16(u"PLAN"), "PLAN"},
        {"UTF-16 LE, a pair of surrogates", utf16(u"A\U0001F600\n"), "A\xF0\x9F\x98\x80"},
        {"UTF-16 LE, the first 3-byte character past 2 bytes", utf16(u"\u20AC\n"), "\xE2\x82\xAC"},
        {"UTF-16 LE, the last character", utf16(u"\U0010FFFF\n"), "\xF4\x8F\xBF\xBF"},
        {"UTF-16 LE, a lone CR stays", utf16(u"A\rB\n"), "A\rB"},
        {"UTF-16 LE, a 0x0A byte inside a character is no line end", utf16(u"\u010aB\n"),
         "\xC4\x8A"
         "B"},

        {"an empty file", "", "<refused>"},
        {"a Ctrl-Z first", "\x1aPLAN\r\n", "<refused>"},
        {"a mark alone", "\xEF\xBB\xBF", "<refused>"},
        {"a NUL in the line", "PL\0AN\n"s, "<refused>"},
        {"no room for the extension", std::string(name_room - 4, 'p') + "\n", "<refused>"},
        {"UTF-16 LE mark alone", utf16(u""), "<refused>"},
        {"UTF-16 LE, a lone high surrogate",
         utf16(u"A\xD800"
               "B\n"),
         "<refused>"},
        {"UTF-16 LE, a lone low surrogate", utf16(u"A\xDC00\n"), "<refused>"},
        {"UTF-16 LE, a high surrogate last in the line", utf16(u"A\xD800\n"), "<refused>"},
        {"UTF-16 LE, an odd byte at the end", utf16(u"AB") + "C", "<refused>"},
        {"UTF-16 LE, a NUL", utf16(u"A\0B\n"s), "<refused>"},
    };
    for (const list_case& each : cases) {
        EXPECT_EQ(list_stem(each.list_bytes), each.stem) << each.comment;
        // The plain rules return an empty optional for a refusal, mapped here to the same marker.
        EXPECT_EQ(reference::list_stem(each.list_bytes, name_room).value_or("<refused>"), each.stem)
            << "the plain rules: " << each.comment;
    }
}

TEST(HoldsFirstLine, StopsReadingAtTheLineEnd) {
    EXPECT_TRUE(holds_first_line("PLAN\n"));
    EXPECT_TRUE(holds_first_line("PL\x1a"));
    // A CR alone does not end a line, and a single FF may be the first half of a UTF-16 mark, so
    // both need more bytes.
    EXPECT_FALSE(holds_first_line("PLAN\r"));
    EXPECT_FALSE(holds_first_line("\xFF"));
    EXPECT_TRUE(holds_first_line(utf16(u"PLAN\n")));
    EXPECT_FALSE(holds_first_line(utf16(u"\u010a")));  // 0A 01: no LF unit
}

TEST(StemFromListFile, ReadsTheFirstLine) {
    drawing_name_buffer name{};
    file_identity list{};
    EXPECT_EQ(stem_from_list_file(make_test_file("list.txt", "PLAN\r\nX\r\n").c_str(), name, list),
              4);
    EXPECT_STREQ(name.data(), "PLAN");
    EXPECT_GT(list.length, 0u);  // so that the result file can be told from it
    EXPECT_EQ(stem_from_list_file("no-such-list.txt", name, list), -1);
}

TEST(NameFromArgument, TakesNamesUpToTheSystemLimit) {
    static drawing_name_buffer name{};
    const std::string longest(name_room - 1, 'n');
    EXPECT_TRUE(name_from_argument(longest, name));
    EXPECT_EQ(std::string(name.data()), longest);
    // The shorter name goes into the buffer still full of 'n', so this also shows that a NUL is
    // written after it.
    EXPECT_TRUE(name_from_argument("PLAN", name));
    EXPECT_STREQ(name.data(), "PLAN");
    // The name now has name_room characters, which leaves no place for the NUL.
    EXPECT_FALSE(name_from_argument(longest + "n", name));
}
