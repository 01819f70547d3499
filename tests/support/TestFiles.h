#pragma once
// What the file tests read back from the disk.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace testing_support {

// The whole file; empty when it cannot be read.
std::string readBytes(const std::filesystem::path& path);
// The mode of the path itself (of a link, not of its target): type and permission bits.
mode_t statMode(const std::filesystem::path& path);
// Its permission bits alone (07777).
mode_t modeOf(const std::filesystem::path& path);

} // namespace testing_support
