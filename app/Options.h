#pragma once
// The command line of crystalroad: how the game runs (window or headless, driven by the
// autopilot or not, for how long), where it keeps its data, how the simulated ad network
// and the quit dialog answer, and how much of the log the terminal shows.
#include "app/autopilot/AutopilotProfile.h"
#include "game/progress/C_Balance.h"
#include "platform/ads/AdPolicy.h"
#include "platform/host/QuitAnswer.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool autopilot = false;
    // Frames to run; empty: until the game quits (or the headless time limit).
    std::optional<long> frames;
    // Empty: a seed drawn from the system.
    std::optional<uint64_t> seed;
    // Empty: the user's data folder.
    std::optional<std::filesystem::path> dataDir;
    // Written after the last frame of a window run.
    std::optional<std::filesystem::path> screenshot;
    platform::ads::AdPolicy ads = platform::ads::parsePolicy("fill");
    // How the quit dialog is answered; empty: headless runs answer exit, a window asks the
    // player.
    std::optional<platform::host::QuitAnswer> quitAnswer;
    bool pluginPanel = false;
    // Races the autopilot drives; empty: until the frames run out or every level is won.
    std::optional<int> races;
    // The window's width and height in points; empty: fitted to the desktop.
    std::optional<std::pair<int, int>> windowSize;
    // Every log line on the terminal, not only warnings and errors of real trouble.
    bool verbose = false;
    // The autopilot's player (--autopilot=PROFILE); the steady player for plain --autopilot.
    autopilot::AutopilotProfile autopilotProfile;
    // A balancing report of `runs` whole campaigns, written as HTML with CSV and JSON beside.
    std::optional<std::filesystem::path> report;
    int runs = 1;
    // The most campaigns one report plays (hours of work even on many cores).
    static constexpr int kMaxRuns = 100000;
    // Where one campaign's record goes (a report's worker).
    std::optional<std::filesystem::path> campaignRecord;

    // A designer's tuning of the balance numbers (--tuning FILE.json), read and checked
    // while parsing: `balance` holds its numbers. A tuned game needs --data-dir (its
    // progress is never the player's own), a report's campaigns each have their own.
    std::optional<std::filesystem::path> tuning;
    std::optional<C_Balance::Numbers> balance;
    // Two tuning files (--compare A.json B.json, absolute, read and checked) whose reports
    // --report writes on one page side by side; empty: one report.
    std::vector<std::filesystem::path> compare;
    // Where --tuning-defaults writes the numbers of the run as a tuning file, and ends.
    std::optional<std::filesystem::path> tuningDefaults;

    // A report played in shares, on one machine or many: --shard K/N plays the Kth of N
    // shares of the report's campaigns and writes them as a part beside the page
    // (FILE-K-of-N.part); --merge PARTS... makes the report from the parts of every share.
    struct Shard {
        int index = 1; // 1 to count
        int count = 1;
        // "K/N" with 1 <= K <= N <= kMaxRuns; empty when the text is not that.
        static std::optional<Shard> of(const std::string& text);
        bool operator==(const Shard&) const = default;
    };
    std::optional<Shard> shard;
    std::vector<std::filesystem::path> merge;
    // Campaign processes a report runs at a time; empty: one for each core it may use.
    std::optional<int> workers;

    // The options to run with, or the exit code when the run ends here: --help and
    // --version (0) and a bad command line (non-zero, also for an empty value of any
    // option), with their text written to out and err.
    static std::variant<Options, int> parse(int argc, const char* const argv[], std::ostream& out,
                                            std::ostream& err);
};

} // namespace app
