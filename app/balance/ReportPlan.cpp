/*
 * Turns the command's options and a seed into the plan a report is played and tallied by, then
 * derives from that plan its campaigns, its empty tally and its finished report.
 */
#include "app/balance/ReportPlan.h"

#include "app/tuning/TuningFile.h"

#include <cstdio>
#include <string_view>

namespace app::balance {

namespace {

// FNV-1a over the text, as 16 hexadecimal digits.
std::string digest(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        // The cast keeps a byte above 127 from sign-extending and flipping the hash's upper bits.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

} // namespace

ReportPlan ReportPlan::of(const Options& options, uint64_t seed) {
    ReportPlan plan{options.autopilotProfile.name, seed, static_cast<size_t>(options.runs),
                    options.races, options.tuning};
    if (options.balance) {
        // The digest covers the numbers as TuningFile writes them, not the file's own bytes or
        // path.
        plan.tuningDigest = digest(tuning::TuningFile::write(*options.balance));
    }
    return plan;
}

CampaignPool::Campaigns ReportPlan::campaigns(const std::filesystem::path& executable) const {
    return {executable, profile, races, seed, runs, tuning};
}

BalanceTally ReportPlan::tally() const {
    return BalanceTally(profile, seed);
}

BalanceReport ReportPlan::report(const BalanceTally& tally) const {
    BalanceReport report = tally.report();
    if (tuning) {
        // The folder is dropped, so the page does not depend on where the file lay.
        report.tuning = tuning->filename().string();
    }
    return report;
}

} // namespace app::balance
