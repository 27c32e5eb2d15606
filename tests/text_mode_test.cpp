/*
 * Checks text-mode handling on strings in memory: splitting lines, cutting at Ctrl-Z, trimming
 * blanks and writing LF as CR LF. Reading cases go through lines_of, which drains a cursor into a
 * list. Writing cases share two globals, the collected output and a countdown to failure, so each
 * sets both before it makes a writer.
 */
#include "text_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Every line next_line gives, then what is left as the last line.
std::vector<std::string> lines_of(const std::string& text) {
    line_cursor cursor{text};
    std::vector<std::string> lines;
    std::string_view line;
    while (next_line(cursor, line)) {
        lines.emplace_back(line);
    }
    // Added even when nothing is left, so a text that ends in LF gives a bare "last:" and an
    // unfinished line can be told from a finished one.
    lines.push_back("last:" + text.substr(cursor.position));
    return lines;
}

// An output into `written` that fails once `writes_left` writes are made.
std::string written;
int writes_left = 0;

// Only the call that finds the count at 0 fails. The count then goes negative and later calls
// succeed, so a writer that went on after a failure would leave extra bytes in the output.
bool write_to_string(std::intptr_t /*handle*/, const char* bytes, std::size_t size) {
    if (writes_left-- == 0) {
        return false;
    }
    written.append(bytes, size);
    return true;
}

}  // namespace

TEST(NextLine, DropsOneCrBeforeEachLfKeepsEveryOtherCr) {
    struct line_case {
        const char* comment;
        std::string text;
        std::vector<std::string> lines;
    };
    const line_case cases[] = {
        {"LF line ends", "A\nB\n", {"A", "B", "last:"}},
        {"CR LF line ends", "A\r\nB\r\n", {"A", "B", "last:"}},
        {"a lone CR is a character", "A\rB\n", {"A\rB", "last:"}},
        {"only the CR next to the LF goes", "A\r\r\nB", {"A\r", "last:B"}},
        {"an empty line and a CR-only line", "\n\r\n", {"", "", "last:"}},
        {"no LF at all: one last line", "A\rB\r", {"last:A\rB\r"}},
        {"NUL bytes are characters", "A\0B\n"s, {"A\0B"s, "last:"}},
    };
    for (const line_case& each : cases) {
        EXPECT_EQ(lines_of(each.text), each.lines) << each.comment;
    }
}

TEST(TextData, EndsAtTheFirstCtrlZ) {
    EXPECT_EQ(text_data("AB\x1a\r\nC\x1a"), "AB");
    // Split in two because a hex escape takes every hex digit after it, and A and B are hex
    // digits.
    EXPECT_EQ(text_data("\x1a"
                        "AB"),
              "");
    EXPECT_EQ(text_data("AB\r\n"), "AB\r\n");
}

TEST(TrimBlanks, SpacesAndTabsOnly) {
    EXPECT_EQ(trim_blanks(" \t 40 \t"), "40");
    EXPECT_EQ(trim_blanks("\r40"), "\r40");
    EXPECT_EQ(trim_blanks("   "), "");
}

TEST(WriteText, EveryLfBecomesCrLfAcrossBufferFlushes) {
    written.clear();
    writes_left = 100;
    text_writer writer{write_to_string};
    // 1400 bytes once expanded. The 5 bytes written before them put offset 512 between a CR and
    // its LF.
    const std::string lines(700, '\n');  // more than one buffer's worth
    write_text(writer, "a\rb\n");
    write_text(writer, lines);
    write_text(writer, "end");
    EXPECT_TRUE(flush_text(writer));

    std::string expected = "a\rb\r\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        expected += "\r\n";
    }
    EXPECT_EQ(written, expected + "end");
}

TEST(WriteText, NothingMoreGoesOutAfterAFailedWrite) {
    written.clear();
    writes_left = 1;
    text_writer writer{write_to_string};
    // 512 of the 600 go out and 88 stay behind; 424 of the next 600 fill the buffer again, and
    // that write is refused.
    write_text(writer, std::string(600, 'a'));  // the first buffer goes out
    write_text(writer, std::string(600, 'b'));  // the second fails
    write_text(writer, "c");
    EXPECT_FALSE(flush_text(writer));
    EXPECT_EQ(written, std::string(512, 'a'));
}
