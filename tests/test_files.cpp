/*
 * Writes and reads back real files byte for byte. The first file made creates a randomly numbered
 * folder under the system's temporary one, which later files share until exit removes it. Failures
 * to write or read are reported to the running test, not thrown.
 */
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>

namespace {

const std::filesystem::path& scratch_folder() {
    static const std::filesystem::path folder = [] {
        std::random_device seed;
        auto path =
            std::filesystem::temp_directory_path() / ("dmqel-test-" + std::to_string(seed()));
        std::filesystem::create_directories(path);
        return path;
    }();
    // Constructed after the folder's path, so destroyed before it: the path is still there to be
    // removed by.
    static const struct remover {
        ~remover() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } remove_at_exit;
    return folder;
}

}  // namespace

std::string make_test_file(std::string_view name, std::string_view bytes) {
    std::string path = (scratch_folder() / name).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        ADD_FAILURE() << "cannot create " << path;
        return path;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write;
    // buffered bytes may also fail only here.
    if (std::fclose(file) != 0 || !written) {
        ADD_FAILURE() << "cannot write " << path;
    }
    return path;
}

std::string file_bytes(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return "<missing>";
    }
    std::string bytes;
    char block[4096];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, count);
    }
    // fread gives 0 at the end and on an error alike.
    if (std::ferror(file) != 0) {
        ADD_FAILURE() << "cannot read " << path;
    }
    (void)std::fclose(file);  // read only: nothing to lose
    return bytes;
}
