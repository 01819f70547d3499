#pragma once
// The numbers of a balancing report: many simulated campaigns of one player profile
// summed up per level (how often it is won, with how many stars and crashes, what it
// pays, how long it takes, who gives up there), per car (when it is bought) and over the
// economy (crystals owned against the next car's price). Beside the means, the spread of
// each per-level figure over the campaigns (each campaign's own value on that level), the
// best stars the campaigns ended with, and the races and minutes between two purchases.
// Averages over no data are NaN; the writers show them as missing.
#include "app/autopilot/CampaignRecord.h"
#include "app/balance/Spread.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace app::balance {

struct LevelStats {
    int level = 0;       // 1-based
    int runsReached = 0; // runs that raced it
    int runsWon = 0;     // runs that won it at least once
    int races = 0;       // all races on it, replays included
    int wins = 0;
    int gaveUp = 0;                // runs that gave up on it
    double winRate = 0;            // wins / races
    double attemptsToWin = 0;      // races up to and with the first win, over runs that won it
    double bestStars = 0;          // best stars at the end, over runs that won it
    double crashesPerRace = 0;     // over all its races
    double crystalsPerWin = 0;     // crystals collected in a won race
    double secondsPerWin = 0;      // game time of a won race
    double ownedAfterFirstWin = 0; // crystals of the scarcest colour owned after the first win
    double nextCarPrice = 0;       // per colour, of the next car to buy, after the first win
    double reachedShare = 0;       // runsReached / all runs
    // Over the campaigns that reached it: each one's win rate and crashes per race there.
    Spread winRateSpread{}, crashesSpread{};
    // Over the campaigns that won it: crystals per won race, and after the first win the
    // crystals of the scarcest colour owned and the next car's price.
    Spread crystalsSpread{}, ownedSpread{}, priceSpread{};
    std::array<int, 4> bestStarsRuns{}; // runs that reached it, by best stars (0: never won)
};

struct CarStats {
    int car = 0;
    int runsBought = 0;
    double racesBefore = 0; // races driven before the purchase
    double levelsWon = 0;   // levels won before the purchase
    // Since the campaign's previous purchase (or its start, for its first).
    double racesBetween = 0, minutesBetween = 0;
    Spread racesBetweenSpread{}, minutesBetweenSpread{};
};

struct BalanceReport {
    std::string profile;
    uint64_t seed = 0;
    // The tuning file the campaigns played with (its name); empty: the designed game.
    std::string tuning;
    int runs = 0;
    int finished = 0; // runs that won every level
    int gaveUp = 0;
    int stalled = 0;
    double racesPerRun = 0;
    double lossesPerRun = 0;
    double trainingsPerRun = 0;
    double racingMinutesPerRun = 0;
    std::vector<LevelStats> levels; // every level some run reached, in order
    std::vector<CarStats> cars;     // every car some run bought, in order

    static BalanceReport build(const std::string& profile, uint64_t seed,
                               const std::vector<autopilot::CampaignRecord>& records);
};

// Frames per second of game time in the simulated runs.
inline constexpr double kFramesPerSecond = 60.0;

} // namespace app::balance
