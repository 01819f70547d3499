#pragma once
// The balancing report from the command line: plays --runs campaigns of the --autopilot
// profile with seeds derived from --seed, on every core, and writes the HTML page with
// the CSV tables and the JSON beside it (FILE.html, FILE.csv, FILE-cars.csv, FILE.json).
// The same seed gives the same files, byte for byte; how long it took goes to out only.
// Each file is written whole and renamed into place; a page name one of the other files
// would take, or a link or anything but a regular file at one of the names, is refused
// before the campaigns start. An interrupted report ends its campaigns and removes its
// working folder before it ends by the same signal. With --shard K/N it plays only that
// share of the campaigns and writes them as a part (ReportPart); with --merge it makes the
// report from the parts (ReportMerge); with --compare it writes a comparison instead
// (CompareRun). --workers sets the campaigns played at a time.
#include "app/Options.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/CampaignPool.h"

#include <array>
#include <filesystem>
#include <functional>
#include <iosfwd>

namespace app::balance {

class ReportRun {
public:
    // The process's exit code.
    static int run(const Options& options, std::ostream& out, std::ostream& err);

    // The page, then the files beside it: FILE.csv, FILE-cars.csv, FILE.json.
    static std::array<std::filesystem::path, 4> files(const std::filesystem::path& html);
    // Whether the report can be written under these names; why not goes to err.
    static bool writable(const std::filesystem::path& html, std::ostream& err);
    // Writes the four files; false when one of them could not be written.
    static bool write(const BalanceReport& report, const std::filesystem::path& html,
                      std::ostream& err);

    struct Played {
        int stoppedBy = 0; // the signal that stopped the campaigns
        bool complete = false;
        double seconds = 0;
    };
    using Add = std::function<void(size_t index, const autopilot::CampaignRecord& record)>;
    // Plays the campaigns in a working folder of their own, --workers at a time, handing
    // each record to `add` in index order; ends the process by the termination signal that
    // stopped them, if one did (the working folder is gone by then).
    static Played playOrEnd(const CampaignPool::Campaigns& campaigns, const Options& options,
                            const Add& add, std::ostream& err);
    // Writes what `fill` writes whole to a new file renamed into place; why not goes to err.
    static bool writeFile(const std::filesystem::path& path, std::ostream& err,
                          const std::function<void(std::ostream&)>& fill);
};

} // namespace app::balance
