/*
 * Ties a uniquely named directory's lifetime to an object.
 */
#include "tests/support/TempDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "citybus-test-XXXXXX").string();
    // mkdtemp rewrites the X's in `pattern` itself.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // Passing `ec` keeps a failed removal from throwing here.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace test
