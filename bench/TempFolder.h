#pragma once
// A new private folder under the system's temporary folder for one benchmark run (its data
// folder, its report); a benchmark that cannot make one stops with exit code 2.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

inline std::filesystem::path makeTempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "crystalroad-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    return pattern;
}

} // namespace bench
