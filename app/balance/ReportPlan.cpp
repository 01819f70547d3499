#include "app/balance/ReportPlan.h"

namespace app::balance {

ReportPlan ReportPlan::of(const Options& options, uint64_t seed) {
    return {options.autopilotProfile.name, seed, static_cast<size_t>(options.runs), options.races};
}

CampaignPool::Campaigns ReportPlan::campaigns(const std::filesystem::path& executable) const {
    return {executable, profile, races, seed, runs};
}

BalanceTally ReportPlan::tally() const {
    return BalanceTally(profile, seed);
}

} // namespace app::balance
