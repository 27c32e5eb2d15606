#include "result_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

// The line, or "<none>" when the path cannot be one.
std::string directory_line(const std::string& path) {
    std::array<char, 128> buffer{};
    std::memcpy(buffer.data(), path.data(), path.size());
    const std::ptrdiff_t length = to_directory_line(buffer.data(), path.size());
    if (length < 0) {
        return "<none>";
    }
    EXPECT_EQ(std::strlen(buffer.data()), static_cast<std::size_t>(length)) << path;
    return buffer.data();
}

}  // namespace

TEST(ToDirectoryLine, SlashesAndOneFinalSlash) {
    struct directory_case {
        const char* path;
        const char* line;
    };
    const directory_case cases[] = {
        {"C:\\JOBS\\A1", "C:/JOBS/A1/"},
        {"C:\\", "C:/"},
        {"/home/plans", "/home/plans/"},
        {"/", "/"},
        {"Z:\\tmp\\dm qel\\", "Z:/tmp/dm qel/"},
        {"/home/a\tb c", "/home/a\tb c/"},
        {"/home/a\nb", "<none>"},
        {"/home/a\rb", "<none>"},
        {"/home/a\x1a"
         "b",
         "<none>"},
    };
    for (const directory_case& each : cases) {
        EXPECT_EQ(directory_line(each.path), each.line);
    }
}

TEST(WorkingDirectoryLine, FailsWhenThePathDoesNotFit) {
    std::array<char, 3> small{};
    EXPECT_EQ(working_directory_line(small.data(), small.size()), -1);
}
