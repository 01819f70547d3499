/*
 * Finds the game from the running binary's path: /b/tests/t gives /b/crystalroad.
 */
#include "tests/e2e/GameExecutable.h"

namespace e2e {

std::filesystem::path gameExecutable() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
           "crystalroad";
}

} // namespace e2e
