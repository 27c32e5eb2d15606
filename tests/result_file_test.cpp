#include "result_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

// The line, or "<none>" when the path cannot be one.
std::string directory_line(const std::string& path, bool backslash_separates) {
    std::array<char, 128> buffer{};
    std::memcpy(buffer.data(), path.data(), path.size());
    const std::ptrdiff_t length =
        to_directory_line(buffer.data(), path.size(), backslash_separates);
    if (length < 0) {
        return "<none>";
    }
    EXPECT_EQ(std::strlen(buffer.data()), static_cast<std::size_t>(length)) << path;
    return buffer.data();
}

}  // namespace

TEST(ToDirectoryLine, SlashesAndOneFinalSlash) {
    // On DOS and Windows the backslash separates folders; on POSIX it is a
    // character of a name, which the line cannot show.
    struct directory_case {
        const char* path;
        const char* dos_and_windows;
        const char* posix;
    };
    const directory_case cases[] = {
        {"C:\\JOBS\\A1", "C:/JOBS/A1/", "<none>"},
        {"C:\\", "C:/", "<none>"},
        {"Z:\\tmp\\dm qel\\", "Z:/tmp/dm qel/", "<none>"},
        {"/home/plans", "/home/plans/", "/home/plans/"},
        {"/", "/", "/"},
        {"/home/a\\b", "/home/a/b/", "<none>"},
        {"/home/a\tb c", "/home/a\tb c/", "/home/a\tb c/"},
        {"/home/a\nb", "<none>", "<none>"},
        {"/home/a\rb", "<none>", "<none>"},
        {"/home/a\x1a"
         "b",
         "<none>", "<none>"},
    };
    for (const directory_case& each : cases) {
        EXPECT_EQ(directory_line(each.path, true), each.dos_and_windows) << each.path;
        EXPECT_EQ(directory_line(each.path, false), each.posix) << each.path;
    }
}

TEST(WorkingDirectoryLine, FailsWhenThePathDoesNotFit) {
    std::array<char, 3> small{};
    EXPECT_EQ(working_directory_line(small.data(), small.size()), -1);
}
