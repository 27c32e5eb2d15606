// Real files for the tests that go through the system: a scratch folder of
// the test run's own, removed at exit.
#pragma once

#include <string>
#include <string_view>

// Writes `bytes` to a file of that name in the scratch folder; returns its path.
std::string make_test_file(std::string_view name, std::string_view bytes);

// The whole content of a file, or "<missing>" when it cannot be opened.
std::string file_bytes(const std::string& path);
