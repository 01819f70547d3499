#pragma once
// Two configurations compared from the command line: --report FILE.html --compare A.json
// B.json plays the same --runs campaigns (same profile, same seeds) once under each tuning
// file and writes FILE.html with both side by side, their differences first; beside it
// each configuration's own report as FILE-a.html and FILE-b.html with their CSV and JSON.
// The same seed gives the same files, byte for byte.
#include "app/Options.h"

#include <array>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace app::balance {

class CompareRun {
public:
    // The process's exit code.
    static int run(const Options& options, std::ostream& out, std::ostream& err);

    // Each configuration's own report page beside the comparison page.
    static std::array<std::filesystem::path, 2> sidePages(const std::filesystem::path& html);
    // The names the page gives the two tuning files: their file names without the ending,
    // or the paths as given when those are alike.
    static std::array<std::string, 2> names(const std::filesystem::path& first,
                                            const std::filesystem::path& second);
};

} // namespace app::balance
