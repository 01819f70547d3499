/*
 * Feeds the records in the given order through a BalanceTally; an empty list gives zero runs and
 * NaN averages.
 */
#include "app/balance/BalanceReport.h"

#include "app/balance/BalanceTally.h"

namespace app::balance {

BalanceReport BalanceReport::build(const std::string& profile, uint64_t seed,
                                   const std::vector<autopilot::CampaignRecord>& records) {
    BalanceTally tally(profile, seed);
    for (const autopilot::CampaignRecord& record : records) {
        tally.add(record);
    }
    return tally.report();
}

} // namespace app::balance
