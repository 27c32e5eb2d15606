#include "command_line.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace std::string_literals;

namespace {

// The name built from a list file's start, or "<refused>".
std::string list_name(const std::string& list_text) {
    drawing_name_buffer name{};
    return name_from_list_text(list_text, name) ? std::string(name.data()) : "<refused>";
}

}  // namespace

TEST(NameFromListText, FirstLineFollowedByDxf) {
    struct list_case {
        const char* comment;
        std::string list_text;  // as text-mode reading delivers it
        std::string name;
    };
    const list_case cases[] = {
        {"line with its LF", "PLAN\n", "PLAN.DXF"},
        {"only the first line counts", "PLAN\nOTHER\n", "PLAN.DXF"},
        {"a last line without a line end", "PLAN", "PLAN.DXF"},
        {"an extension already there is kept", "PLAN.DXF\n", "PLAN.DXF.DXF"},
        {"spaces before the line end stay", "PLAN  \n", "PLAN  .DXF"},
        {"a lone CR stays", "PL\rAN\n", "PL\rAN.DXF"},
        {"a path", "C:\\JOBS\\A1\\PLAN\n", "C:\\JOBS\\A1\\PLAN.DXF"},
        {"an empty first line", "\nPLAN\n", ".DXF"},
        {"71 characters and the LF", std::string(71, 'p') + "\n", std::string(71, 'p') + ".DXF"},
        {"71 characters at the end", std::string(71, 'p'), std::string(71, 'p') + ".DXF"},

        {"nothing before the end of the data", "", "<refused>"},
        {"72 characters at the end", std::string(72, 'p'), "<refused>"},
        {"a NUL in the line", "PL\0AN\n"s, "<refused>"},
        {"a NUL after the line is not read", "PLAN\n\0"s, "PLAN.DXF"},
    };
    for (const list_case& each : cases) {
        EXPECT_EQ(list_name(each.list_text), each.name) << each.comment;
    }
}

TEST(NameFromListFile, ReadsTheFirstLineInTextMode) {
    drawing_name_buffer name{};
    EXPECT_TRUE(name_from_list_file(make_test_file("list.txt", "PLAN\r\nX\r\n").c_str(), name));
    EXPECT_STREQ(name.data(), "PLAN.DXF");

    // 71 characters, CR LF: the pair crosses the 72-byte read.
    const std::string longest(71, 'q');
    EXPECT_TRUE(name_from_list_file(make_test_file("long.txt", longest + "\r\n").c_str(), name));
    EXPECT_EQ(std::string(name.data()), longest + ".DXF");

    EXPECT_FALSE(
        name_from_list_file(make_test_file("too-long.txt", longest + "q\r\n").c_str(), name));
    EXPECT_FALSE(name_from_list_file(make_test_file("ctrl-z.txt", "\x1aPLAN\r\n").c_str(), name));
    EXPECT_FALSE(name_from_list_file("no-such-list.txt", name));
}

TEST(NameFromArgument, RefusesWhatDoesNotFit) {
    drawing_name_buffer name{};
    const std::string longest(79, 'n');
    EXPECT_TRUE(name_from_argument(longest, name));
    EXPECT_EQ(std::string(name.data()), longest);
    EXPECT_TRUE(name_from_argument("PLAN", name));
    EXPECT_STREQ(name.data(), "PLAN");
    EXPECT_FALSE(name_from_argument(longest + "n", name));
}

TEST(UsageText, Is198BytesWithCrLf) {
    const auto line_ends =
        static_cast<std::size_t>(std::count(usage_text.begin(), usage_text.end(), '\n'));
    EXPECT_EQ(line_ends, 6u);
    EXPECT_EQ(usage_text.size() + line_ends, 198u);
}
