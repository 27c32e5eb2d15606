#include "text_mode.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

TEST(ConvertTextBlock, DropsCrBeforeLfKeepsLoneCrStopsAtCtrlZ) {
    struct text_case {
        const char* comment;
        std::string raw;
        std::string delivered;
        bool ended;
    };
    const text_case cases[] = {
        {"CR LF becomes LF", "A\r\nB\r\n", "A\nB\n", false},
        {"a lone CR stays", "A\rB", "A\rB", false},
        {"only the CR next to the LF goes", "A\r\r\nB", "A\r\nB", false},
        {"a final CR is left for the caller", "AB\r", "AB\r", false},
        {"LF alone is untouched", "\n\nA", "\n\nA", false},
        {"NUL bytes pass", "A\0B\r\n"s, "A\0B\n"s, false},
        {"Ctrl-Z ends the data", "AB\x1a\r\nC", "AB", true},
        {"Ctrl-Z first delivers nothing", "\032AB", "", true},
        {"a CR before Ctrl-Z is a lone CR", "A\r\x1a\n", "A\r", true},
        {"empty block", "", "", false},
    };
    for (const text_case& each : cases) {
        std::string block = each.raw;
        bool ended = false;
        const std::size_t count = convert_text_block(block.data(), block.size(), ended);
        EXPECT_EQ(block.substr(0, count), each.delivered) << each.comment;
        EXPECT_EQ(ended, each.ended) << each.comment;
    }
}

// Reads a real file in blocks of `block_size` raw bytes, one string per read,
// until a read delivers nothing (with a limit, so that a reader that never
// ends fails the test instead of hanging it).
std::vector<std::string> read_in_blocks(const std::string& bytes, std::size_t block_size) {
    const std::string path = make_test_file("blocks.txt", bytes);
    text_reader reader{open_for_reading(path.c_str())};
    std::vector<std::string> reads;
    char buffer[16];
    for (int limit = 0; limit < 20; ++limit) {
        const std::ptrdiff_t count = read_text(reader, buffer, block_size);
        if (count <= 0) {
            break;
        }
        reads.emplace_back(buffer, static_cast<std::size_t>(count));
    }
    close_file(reader.file);
    return reads;
}

TEST(ReadText, CrAtBlockEndLooksAtTheNextByte) {
    struct read_case {
        const char* comment;
        std::string file;
        std::size_t block_size;
        std::vector<std::string> reads;
    };
    const read_case cases[] = {
        {"CR LF split by the block end is one LF", "AB\r\nC", 3, {"AB\n", "C"}},
        {"the next byte is left for the next read", "AB\rCD", 3, {"AB\r", "CD"}},
        {"a CR at the end of the file stays", "AB\r", 3, {"AB\r"}},
        {"a looked-at CR can start the next pair", "AB\r\r\nC", 3, {"AB\r", "\nC"}},
        {"a looked-at Ctrl-Z still ends the data", "AB\r\032CD", 3, {"AB\r"}},
        {"after a Ctrl-Z nothing more, though the file goes on", "AB\032CDEF", 3, {"AB"}},
        {"a read can deliver fewer characters than asked", "\r\n\r\n\r\nA", 4, {"\n\n", "\nA"}},
        {"one-byte reads", "A\r\nB", 1, {"A", "\n", "B"}},
    };
    for (const read_case& each : cases) {
        EXPECT_EQ(read_in_blocks(each.file, each.block_size), each.reads) << each.comment;
    }
}

TEST(ReadText, MissingFileCannotBeOpened) {
    EXPECT_EQ(open_for_reading("no-such-file.dxf"), no_file);
}

TEST(WriteText, EveryLfBecomesCrLfAcrossBufferFlushes) {
    const std::string path = make_test_file("written.txt", "old content that must go");
    text_writer writer{create_for_writing(path.c_str())};
    ASSERT_NE(writer.file, no_file);
    const std::string lines(700, '\n');  // more than one buffer's worth
    write_text(writer, "a\rb\n");
    write_text(writer, lines);
    write_text(writer, "end");
    EXPECT_TRUE(flush_text(writer));
    EXPECT_TRUE(close_file(writer.file));

    std::string expected = "a\rb\r\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        expected += "\r\n";
    }
    EXPECT_EQ(file_bytes(path), expected + "end");
}
