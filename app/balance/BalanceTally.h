#pragma once
// The sums behind a balancing report, taken one campaign at a time in seed order. Means are
// running sums; for the spreads the tally keeps each campaign's own value of a figure per
// level and per car bought (a few floats a level: about 20 bytes x levels x campaigns, so
// 1.2 MB for 1,000 campaigns of 60 levels and 120 MB for 100,000), never the campaigns.
#include "app/autopilot/CampaignRecord.h"
#include "app/balance/BalanceReport.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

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
    // Each campaign's own values of a figure, and their mean.
    struct Values {
        std::vector<float> values;
        void add(double value);
        double mean() const;
        Spread spread() const;
    };
    // One campaign on one level.
    struct Visit {
        int races = 0, wins = 0, crashes = 0, crystals = 0;
        int attempts = 0; // races up to and with the first win
        int best = -1;    // best stars; -1 while not won
    };
    struct LevelSums {
        LevelStats stats;
        Mean attemptsToWin, bestStars, crashes, crystals, seconds, owned, price;
        Values winRates, crashRates, wonCrystals, ownedValues, priceValues;
    };
    struct CarSums {
        Mean racesBefore, levelsWon;
        Values racesBetween, minutesBetween;
    };

    void addLevels(const autopilot::CampaignRecord& record);
    void addVisits(const std::map<int, Visit>& visits);
    void addPurchases(const autopilot::CampaignRecord& record);
    LevelStats finish(const LevelSums& sums) const;

    BalanceReport m_counts; // profile, seed and the counts of runs
    Mean m_races, m_losses, m_trainings, m_minutes;
    std::map<int, LevelSums> m_levels;
    std::map<int, CarSums> m_cars;
};

} // namespace app::balance
