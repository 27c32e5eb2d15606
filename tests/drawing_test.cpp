/*
 * Checks the two steps that bring a drawing into memory: read_window fills a buffer with the start
 * of a file, and view_drawing classes such a window as text or binary and bounds the part to be
 * searched. The view tests build their windows in memory, while the read test goes through a real
 * file. Both sides turn on the 10,000-byte window and the one extra byte that may follow it.
 */
#include "drawing.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

std::string searched(const std::string& window) {
    drawing_view view = view_drawing(window);
    EXPECT_EQ(view.form, drawing_form::text);
    return std::string(whole_text(view.text));
}

// `count` bytes of filler that hold no CR LF pair.
std::string filler(std::size_t count) {
    return std::string(count, 'x');
}

}  // namespace

TEST(ViewDrawing, TextEndsAtCtrlZOrNulAndAfter9999Characters) {
    struct view_case {
        const char* comment;
        std::string window;  // as read: up to 10,001 bytes
        // The limit counts a CR LF pair as one character but this length counts it as two bytes: a
        // pair and 9,998 fillers are 10,000 bytes yet 9,999 characters, so nothing is cut.
        std::size_t length;  // of the searched text, in raw bytes
    };
    const view_case cases[] = {
        {"a short drawing is searched whole", "  0\r\nEOF\r\n", 10},
        {"a Ctrl-Z ends the text",
         "A\r\n\x1a"
         "B\n",
         3},
        {"a NUL ends the text", "A\n\0B\n"s, 2},
        {"a full window with a CR LF pair: all 10,000 bytes", "\r\n" + filler(9998), 10000},
        {"a full window without one: 9,999 characters", filler(10000), 9999},
        {"the byte after the window completes a CR LF pair", "\r\n" + filler(9997) + "\r\n", 10001},
        {"that pair alone: 10,000 characters, cut to 9,999", filler(9999) + "\r\n", 9999},
        {"the byte after the window that is no LF is not searched", filler(9999) + "\rx", 9999},
    };
    for (const view_case& each : cases) {
        EXPECT_EQ(searched(each.window).size(), each.length) << each.comment;
    }
}

TEST(ViewDrawing, BinaryTakesTheRawWindowAfterTheSentinel) {
    const std::string sentinel = std::string(binary_sentinel);
    // The s suffix keeps the embedded NULs; a plain literal would end at the first one.
    const std::string short_window = sentinel + "\0\0SECTION\0"s;
    const drawing_view short_one = view_drawing(short_window);
    EXPECT_EQ(short_one.form, drawing_form::binary);
    EXPECT_EQ(short_one.tags, "\0\0SECTION\0"s);
    EXPECT_TRUE(short_one.two_byte_codes);

    // The byte after the window is no part of a binary drawing's window.
    const std::string full_window = sentinel + filler(9977) + "\r\n";
    EXPECT_EQ(view_drawing(full_window).tags.size(), 10000 - sentinel.size());

    // The sentinel cut short is no binary drawing.
    EXPECT_EQ(view_drawing(sentinel.substr(0, 21)).form, drawing_form::text);
}

TEST(ReadWindow, ReadsTheFirst10000BytesAndTheNextWhenTheWindowEndsInCr) {
    const auto read_file = [](const std::string& bytes) {
        // Static, so the calls share one buffer, and read.length alone marks where this read's
        // bytes end.
        static drawing_buffer buffer;
        const opened_file file = open_for_reading(make_test_file("window.dxf", bytes).c_str());
        EXPECT_NE(file.file, no_file);
        const window_read read = read_window(file.file, buffer, file.facts);
        close_file(file.file);
        EXPECT_TRUE(read.succeeded);
        return std::string(buffer.data(), read.length);
    };
    EXPECT_EQ(read_file("  0\nEOF\n"), "  0\nEOF\n");
    EXPECT_EQ(read_file(filler(10500)).size(), 10000u);
    // The CR is byte 10,000, so the LF is read as well, but nothing of "more".
    EXPECT_EQ(read_file(filler(9999) + "\r\nmore"), filler(9999) + "\r\n");
    EXPECT_EQ(read_file(filler(9999) + "\r"), filler(9999) + "\r");
}
