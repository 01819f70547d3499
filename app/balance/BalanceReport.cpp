#include "app/balance/BalanceReport.h"

#include "app/balance/BalanceTally.h"

namespace app::balance {

BalanceReport BalanceReport::build(const std::string& profile, uint64_t seed,
                                   const std::vector<CampaignRecord>& records) {
    BalanceTally tally(profile, seed);
    for (const CampaignRecord& record : records) {
        tally.add(record);
    }
    return tally.report();
}

} // namespace app::balance
