/*
 * Plays one set of campaigns under two tuning files, one after the other, and writes a comparison
 * page plus a report page for each tuning. The run first checks that the output names can be
 * written, then plays, then writes, so a bad name is reported before any time goes into playing.
 * The seed is settled once and handed to both rounds, which leaves the tuning as the difference
 * between them. If either round does not play out, no page is written.
 */
#include "app/balance/CompareRun.h"

#include "app/balance/BalanceTally.h"
#include "app/balance/CampaignPool.h"
#include "app/balance/ReportHtml.h"
#include "app/balance/ReportRun.h"
#include "engine/storage/RegularFile.h"

#include <optional>
#include <ostream>
#include <random>
#include <vector>

namespace app::balance {

namespace {

// Stops at the first name that cannot be written. The comparison page is checked here, the two
// side pages by ReportRun.
bool writable(const std::filesystem::path& html, std::ostream& err) {
    if (const int error = engine::RegularFile::check(html)) {
        err << "cannot write the report: " << html.string() << " "
            << engine::RegularFile::describe(error)
            << "; remove it or give --report another name\n";
        return false;
    }
    for (const auto& page : CompareRun::sidePages(html)) {
        if (!ReportRun::writable(page, err)) {
            return false;
        }
    }
    return true;
}

// Each configuration's tally in turn; empty when one did not play out.
std::optional<std::vector<BalanceTally>> playBoth(const Options& options, uint64_t seed,
                                                  double& seconds, std::ostream& err) {
    const std::string& profile = options.autopilotProfile.name;
    std::vector<BalanceTally> tallies;
    for (const std::filesystem::path& tuning : options.compare) {
        // On Linux this link names the running executable, so the campaigns are played by this
        // same program. The values follow the field order of Campaigns; its last field, first, is
        // left at 0, so each round starts at campaign 0.
        const CampaignPool::Campaigns campaigns{std::filesystem::read_symlink("/proc/self/exe"),
                                                profile,
                                                options.races,
                                                seed,
                                                static_cast<size_t>(options.runs),
                                                tuning};
        tallies.emplace_back(profile, seed);
        // The reference holds until the next emplace_back, which may move the vector's elements;
        // by then this round has ended.
        BalanceTally& tally = tallies.back();
        const ReportRun::Played played = ReportRun::playOrEnd(
            campaigns, options,
            [&](size_t, const autopilot::CampaignRecord& record) { tally.add(record); }, err);
        // Adds up over both rounds, so the caller sees the playing time of the two together.
        seconds += played.seconds;
        if (!played.complete) {
            return std::nullopt;
        }
    }
    return tallies;
}

} // namespace

std::array<std::filesystem::path, 2> CompareRun::sidePages(const std::filesystem::path& html) {
    std::array<std::filesystem::path, 2> pages;
    const char* endings[] = {"-a.html", "-b.html"};
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i] = html;
        // Drops the ending, then appends without a separator: out/report.html becomes
        // out/report-a.html and out/report-b.html.
        pages[i].replace_extension();
        pages[i] += endings[i];
    }
    return pages;
}

std::array<std::string, 2> CompareRun::names(const std::filesystem::path& first,
                                             const std::filesystem::path& second) {
    // fast.json and slow.json become "fast" and "slow"; a/base.json and b/base.json share a stem,
    // so both keep their paths.
    if (first.stem() == second.stem()) {
        return {first.string(), second.string()};
    }
    return {first.stem().string(), second.stem().string()};
}

// Needs options.report to be set, as it is read before any check.
int CompareRun::run(const Options& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path& html = *options.report;
    if (options.compare.size() != 2 || !writable(html, err)) {
        return 1;
    }
    // Without a given seed one is drawn here, once for both rounds; the closing line prints it so
    // that the run can be repeated.
    const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    double seconds = 0;
    const auto tallies = playBoth(options, seed, seconds, err);
    if (!tallies) {
        return 1;
    }
    BalanceReport first = (*tallies)[0].report();
    BalanceReport second = (*tallies)[1].report();
    first.tuning = options.compare[0].filename().string();
    second.tuning = options.compare[1].filename().string();
    const std::array<std::string, 2> labels = names(options.compare[0], options.compare[1]);
    const auto pages = sidePages(html);
    bool ok = ReportRun::writeFile(html, err, [&](std::ostream& page) {
        ReportHtml::compare({labels[0], &first}, {labels[1], &second}, page);
    });
    // The write stands before "&& ok" so that it still happens when an earlier page failed; the
    // exit code then reports the failure.
    ok = ReportRun::write(first, pages[0], err) && ok;
    ok = ReportRun::write(second, pages[1], err) && ok;
    if (ok) {
        out << "report: " << options.runs << " " << options.autopilotProfile.name
            << " campaigns each under " << options.compare[0].string() << " and "
            << options.compare[1].string() << " (seed " << seed << ") in " << seconds
            << " s: " << html.string() << std::endl;
    }
    return ok ? 0 : 1;
}

} // namespace app::balance
