#pragma once
// What a balancing report plays: the player profile, the seed its campaigns' seeds come
// from, how many campaigns, the race limit and the tuning they play with. A whole run and
// the parts of a report played in shares describe their report by it, and the report is
// tallied from it the same way whichever made it.
#include "app/Options.h"
#include "app/balance/BalanceTally.h"
#include "app/balance/CampaignPool.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app::balance {

struct ReportPlan {
    std::string profile;
    uint64_t seed = 0;
    size_t runs = 0;
    std::optional<int> races; // each campaign stops after that many races
    // The tuning file the campaigns play with; empty: the designed game.
    std::optional<std::filesystem::path> tuning;
    // What the tuning sets: a digest of all its numbers written out in full, so that parts
    // played with the same numbers agree wherever their file lay; "none" untuned.
    std::string tuningDigest = "none";

    // The report the options ask for, with the seed drawn for it.
    static ReportPlan of(const Options& options, uint64_t seed);
    // Its campaigns, played by that executable.
    CampaignPool::Campaigns campaigns(const std::filesystem::path& executable) const;
    // The sums its campaigns are added to, in index order.
    BalanceTally tally() const;
    // The report of those sums, naming the tuning file.
    BalanceReport report(const BalanceTally& tally) const;

    bool operator==(const ReportPlan&) const = default;
};

} // namespace app::balance
