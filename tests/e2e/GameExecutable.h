#pragma once
// The game's executable, built beside the test programs, for tests that run it whole.
#include <filesystem>

namespace e2e {

std::filesystem::path gameExecutable();

} // namespace e2e
