/*
 * Combines the parts of a sharded report into one. It first reads the headers and checks that they
 * describe the same report with one part for each shard, then reads the parts a second time in
 * shard order and feeds their campaigns to a single tally. The report is written only after the
 * last part has been read without a refusal, and a failure on the way ends the run with exit code
 * 1.
 */
#include "app/balance/ReportMerge.h"

#include "app/balance/ReportPart.h"
#include "app/balance/ReportRun.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace app::balance {

namespace {

namespace fs = std::filesystem;

struct Part {
    fs::path path;
    ReportPart::Header header;
};

std::string shardName(const Options::Shard& shard) {
    return std::to_string(shard.index) + "/" + std::to_string(shard.count);
}

std::string racesName(const std::optional<int>& races) {
    return races ? std::to_string(*races) : "none";
}

std::string tuningName(const ReportPlan& plan) {
    return plan.tuning ? plan.tuningDigest + " (" + plan.tuning->string() + ")" : "none";
}

// What differs between the reports two parts belong to; empty when they are of one report.
std::string difference(const ReportPart::Header& a, const ReportPart::Header& b) {
    // Here x comes from the reference part and y from the refused one, so seeds 7 and 9 read "its
    // seed is 9, not 7".
    const auto differs = [](const std::string& what, const std::string& x, const std::string& y) {
        return "its " + what + " is " + y + ", not " + x;
    };
    if (a.plan.profile != b.plan.profile) {
        return differs("profile", a.plan.profile, b.plan.profile);
    }
    if (a.plan.seed != b.plan.seed) {
        return differs("seed", std::to_string(a.plan.seed), std::to_string(b.plan.seed));
    }
    if (a.plan.runs != b.plan.runs) {
        return differs("runs", std::to_string(a.plan.runs), std::to_string(b.plan.runs));
    }
    if (a.plan.races != b.plan.races) {
        return differs("races", racesName(a.plan.races), racesName(b.plan.races));
    }
    // Tunings are compared by digest and not by path, so parts made from equal tunings under
    // different file names still merge.
    if (a.plan.tuningDigest != b.plan.tuningDigest) {
        return differs("tuning", tuningName(a.plan), tuningName(b.plan));
    }
    // Only the shard count is compared: the index has to differ from part to part, and oneReport()
    // checks it.
    if (a.shard.count != b.shard.count) {
        return differs("number of shards", std::to_string(a.shard.count),
                       std::to_string(b.shard.count));
    }
    return {};
}

// Puts the parts in shard order; false (why goes to err) unless they are the parts of one
// report, one for every share.
bool oneReport(std::vector<Part>& parts, std::ostream& err) {
    // The part given first on the command line is the reference for the others. The list must not
    // be empty, which run() checks before the call.
    for (const Part& part : parts) {
        if (const std::string why = difference(parts.front().header, part.header); !why.empty()) {
            err << "cannot merge " << part.path.string() << ": " << why << " as in "
                << parts.front().path.string() << "\n";
            return false;
        }
    }
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
        return a.header.shard.index < b.header.shard.index;
    });
    const int count = parts.front().header.shard.count;
    // After sorting, part i must be shard i + 1. With shards 1 and 3 of 3, k = 2 finds index 3 and
    // reports 2/3 as absent; with 1, 1 and 2 of 2, k = 1 sees the same index in the next place and
    // reports a duplicate.
    for (int k = 1, i = 0; k <= count; ++k, ++i) {
        const Options::Shard shard{k, count};
        if (i >= static_cast<int>(parts.size()) || parts[i].header.shard.index != k) {
            err << "cannot merge: no part of shard " << shardName(shard) << " among the "
                << parts.size() << " parts given\n";
            return false;
        }
        if (i + 1 < static_cast<int>(parts.size()) && parts[i + 1].header.shard.index == k) {
            err << "cannot merge " << parts[i + 1].path.string() << ": shard " << shardName(shard)
                << " is " << parts[i].path.string() << " already\n";
            return false;
        }
    }
    return true;
}

} // namespace

int ReportMerge::run(const Options& options, std::ostream& out, std::ostream& err) {
    const fs::path& html = *options.report;
    // Tested before the parts are read, so a long merge does not fail at its very end over a
    // target that could have been refused at once.
    if (!ReportRun::writable(html, err)) {
        return 1;
    }
    std::vector<Part> parts;
    for (const fs::path& path : options.merge) {
        const auto header = ReportPart::header(path, err);
        if (!header) {
            return 1;
        }
        parts.push_back({path, *header});
    }
    if (parts.empty() || !oneReport(parts, err)) {
        return 1;
    }
    // A reference into parts, which must not change from here on. oneReport() has sorted them, so
    // this is the plan from shard 1.
    const ReportPlan& plan = parts.front().header.plan;
    BalanceTally tally = plan.tally();
    for (const Part& part : parts) {
        // Records reach the tally as they are read, so a refusal can leave it half filled;
        // returning at once keeps such a tally from being written.
        if (!ReportPart::campaigns(
                part.path, part.header,
                [&](const autopilot::CampaignRecord& record) { tally.add(record); }, err)) {
            return 1;
        }
    }
    if (!ReportRun::write(plan.report(tally), html, err)) {
        return 1;
    }
    out << "report: " << plan.runs << " " << plan.profile << " campaigns (seed " << plan.seed
        << ") merged from " << parts.size() << " parts: " << html.string() << std::endl;
    return 0;
}

} // namespace app::balance
