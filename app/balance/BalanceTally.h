#pragma once
// The sums behind a balancing report, taken one campaign at a time in seed order, so that a
// report of many campaigns holds its sums and never the campaigns themselves.
#include "app/autopilot/CampaignRecord.h"
#include "app/balance/BalanceReport.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace app::balance {

class BalanceTally {
public:
    BalanceTally(std::string profile, uint64_t seed);

    void add(const autopilot::CampaignRecord& record);
    // The report of the campaigns added so far.
    BalanceReport report() const;

private:
    // A running mean that is NaN while it holds nothing.
    struct Mean {
        double sum = 0;
        int count = 0;
        void add(double value);
        double value() const;
    };
    struct LevelSums {
        LevelStats stats;
        Mean attemptsToWin, bestStars, crashes, crystals, seconds, owned, price;
    };

    void addLevels(const autopilot::CampaignRecord& record);
    static LevelStats finish(const LevelSums& sums);

    BalanceReport m_counts; // profile, seed and the counts of runs
    Mean m_races, m_losses, m_trainings, m_minutes;
    std::map<int, LevelSums> m_levels;
    std::map<int, std::pair<Mean, Mean>> m_cars; // races before, levels won before
};

} // namespace app::balance
