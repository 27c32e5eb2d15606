#include "test_files.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace {

const std::filesystem::path& scratch_folder() {
    static const std::filesystem::path folder = [] {
        std::random_device seed;
        auto path = std::filesystem::temp_directory_path() /
                    ("dmqel-test-" + std::to_string(seed()));
        std::filesystem::create_directories(path);
        return path;
    }();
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
    const std::string path = (scratch_folder() / name).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return path;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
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
    std::fclose(file);
    return bytes;
}
