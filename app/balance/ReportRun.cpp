#include "app/balance/ReportRun.h"

#include "app/balance/BalanceTally.h"
#include "app/balance/CampaignPool.h"
#include "app/balance/ReportFiles.h"
#include "app/balance/ReportHtml.h"
#include "app/balance/TerminationSignals.h"
#include "app/balance/WorkFolder.h"
#include "engine/storage/PosixFileSystemOps.h"
#include "engine/storage/RegularFile.h"
#include "engine/storage/ReplacedFile.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

namespace app::balance {

namespace {

// New files get the mode a plain create gives them under the user's umask.
constexpr mode_t kFileMode = 0666;

std::filesystem::path beside(const std::filesystem::path& html, const std::string& ending) {
    std::filesystem::path path = html;
    path.replace_extension();
    path += ending;
    return path;
}

// Names alike on a file system that ignores case.
bool sameName(const std::filesystem::path& a, const std::filesystem::path& b) {
    const std::string x = a.string();
    const std::string y = b.string();
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
        return std::tolower(static_cast<unsigned char>(p)) ==
               std::tolower(static_cast<unsigned char>(q));
    });
}

bool writeFile(const std::filesystem::path& path, std::ostream& err,
               const std::function<void(std::ostream&)>& fill) {
    std::ostringstream text;
    fill(text);
    engine::PosixFileSystemOps ops;
    const auto failure = engine::ReplacedFile::write(ops, path, text.str(), kFileMode);
    if (failure) {
        err << "cannot write " << path.string() << ": cannot " << failure->action << " ("
            << std::generic_category().message(failure->error) << ")\n";
    }
    return !failure;
}

struct Played {
    int stoppedBy = 0; // the signal that stopped the campaigns
    bool complete = false;
    double seconds = 0;
};

// Plays the campaigns in a working folder of their own into the tally.
Played play(const CampaignPool::Campaigns& campaigns, const TerminationSignals& signals,
            BalanceTally& tally, std::ostream& err) {
    Played played;
    const std::filesystem::path root = WorkFolder::temporaryRoot(err);
    WorkFolder::removeStale(root);
    const auto workDir = WorkFolder::make(root, err);
    if (!workDir) {
        return played;
    }
    size_t taken = 0;
    bool failed = false;
    const auto start = std::chrono::steady_clock::now();
    played.stoppedBy = CampaignPool::play(
        campaigns, CampaignPool::cores(), workDir->path(), signals,
        [&](std::optional<autopilot::CampaignRecord> record) {
            ++taken;
            failed = failed || !record;
            if (!failed) {
                tally.add(*record);
            }
        },
        err);
    played.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    played.complete = !failed && taken == campaigns.count;
    return played;
}

int report(const Options& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path& html = *options.report;
    if (!ReportRun::writable(html, err)) {
        return 1;
    }
    const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    const std::string& profile = options.autopilotProfile.name;
    const CampaignPool::Campaigns campaigns{std::filesystem::read_symlink("/proc/self/exe"),
                                            profile,
                                            options.races,
                                            seed,
                                            static_cast<size_t>(options.runs),
                                            options.tuning};
    const TerminationSignals signals;
    BalanceTally tally(profile, seed);
    const Played played = play(campaigns, signals, tally, err); // the working folder is gone
    if (played.stoppedBy) {
        TerminationSignals::endBy(played.stoppedBy);
    }
    BalanceReport balance = tally.report();
    if (options.tuning) {
        balance.tuning = options.tuning->filename().string();
    }
    if (!played.complete || !ReportRun::write(balance, html, err)) {
        return 1;
    }
    out << "report: " << options.runs << " " << profile << " campaigns (seed " << seed << ") in "
        << played.seconds << " s on " << CampaignPool::cores() << " cores: " << html.string()
        << std::endl;
    return 0;
}

} // namespace

std::array<std::filesystem::path, 4> ReportRun::files(const std::filesystem::path& html) {
    return {html, beside(html, ".csv"), beside(html, "-cars.csv"), beside(html, ".json")};
}

bool ReportRun::writable(const std::filesystem::path& html, std::ostream& err) {
    const auto names = files(html);
    for (size_t i = 1; i < names.size(); ++i) {
        if (sameName(names[i], html)) {
            err << "--report " << html.string() << ": the report writes " << names[1].string()
                << ", " << names[2].string() << " and " << names[3].string()
                << " beside its page, and one of them would be the page itself; give the page "
                   "another name, such as "
                << beside(html, ".html").string() << "\n";
            return false;
        }
    }
    for (const auto& name : names) {
        if (const int error = engine::RegularFile::check(name)) {
            err << "cannot write the report: " << name.string() << " "
                << engine::RegularFile::describe(error)
                << "; remove it or give --report another name\n";
            return false;
        }
    }
    return true;
}

bool ReportRun::write(const BalanceReport& report, const std::filesystem::path& html,
                      std::ostream& err) {
    if (!writable(html, err)) {
        return false;
    }
    const auto names = files(html);
    bool ok = writeFile(names[0], err, [&](std::ostream& out) { ReportHtml::write(report, out); });
    ok =
        writeFile(names[1], err, [&](std::ostream& out) { ReportFiles::levelsCsv(report, out); }) &&
        ok;
    ok = writeFile(names[2], err, [&](std::ostream& out) { ReportFiles::carsCsv(report, out); }) &&
         ok;
    ok = writeFile(names[3], err, [&](std::ostream& out) { ReportFiles::json(report, out); }) && ok;
    return ok;
}

int ReportRun::run(const Options& options, std::ostream& out, std::ostream& err) {
    try {
        return report(options, out, err);
    } catch (const std::exception& e) { // the working folder has been removed on the way out
        err << "the report stopped: " << e.what() << "\n";
        return 1;
    }
}

} // namespace app::balance
