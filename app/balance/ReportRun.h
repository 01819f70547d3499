#pragma once
// The balancing report from the command line: plays --runs campaigns of the --autopilot
// profile with seeds derived from --seed, on every core, and writes the HTML page with
// the CSV tables and the JSON beside it (FILE.html, FILE.csv, FILE-cars.csv, FILE.json).
// The same seed gives the same files, byte for byte; how long it took goes to out only.
#include "app/Options.h"
#include "app/balance/BalanceReport.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <vector>

namespace app::balance {

class ReportRun {
public:
    // The process's exit code.
    static int run(const Options& options, std::ostream& out, std::ostream& err);

    // The seeds of the campaigns of a report.
    static std::vector<uint64_t> seeds(uint64_t seed, int runs);
    // Writes the four files; false when one of them could not be written.
    static bool write(const BalanceReport& report, const std::filesystem::path& html,
                      std::ostream& err);
};

} // namespace app::balance
