/*
 * Reads files and their modes back for tests; a failed lstat is recorded as a test failure.
 */
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace testing_support {

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

mode_t statMode(const std::filesystem::path& path) {
    // Zeroed first, so a failed lstat yields mode 0 once its failure is recorded.
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

mode_t modeOf(const std::filesystem::path& path) {
    return statMode(path) & 07777;
}

} // namespace testing_support
