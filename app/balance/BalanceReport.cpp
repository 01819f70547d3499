#include "app/balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace app::balance {

namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// A running mean that is NaN while it holds nothing.
struct Mean {
    double sum = 0;
    int count = 0;
    void add(double value) {
        sum += value;
        ++count;
    }
    double value() const { return count ? sum / count : kMissing; }
};

struct LevelSums {
    LevelStats stats;
    Mean attemptsToWin, bestStars, crashes, crystals, seconds, owned, price;
};

int scarcest(const autopilot::RaceResult& race) {
    return *std::min_element(race.owned.begin(), race.owned.end());
}

// One run's share of the level sums.
void addRun(const autopilot::CampaignRecord& record, std::map<int, LevelSums>& levels) {
    std::map<int, int> attempts;
    std::map<int, int> best;
    for (const autopilot::RaceResult& race : record.races) {
        LevelSums& sums = levels[race.level];
        LevelStats& stats = sums.stats;
        stats.level = race.level;
        stats.races += 1;
        sums.crashes.add(race.crashes);
        const bool firstWin = race.win && !best.count(race.level);
        if (!best.count(race.level)) {
            attempts[race.level] += 1;
        }
        if (race.win) {
            stats.wins += 1;
            sums.crystals.add(race.crystals);
            sums.seconds.add(static_cast<double>(race.frames) / kFramesPerSecond);
            best[race.level] = std::max(best[race.level], race.stars);
        }
        if (firstWin) {
            sums.attemptsToWin.add(attempts[race.level]);
            sums.owned.add(scarcest(race));
            sums.price.add(race.nextCarPrice);
        }
    }
    for (const auto& [level, count] : attempts) {
        levels[level].stats.runsReached += 1;
    }
    for (const auto& [level, stars] : best) {
        levels[level].stats.runsWon += 1;
        levels[level].bestStars.add(stars);
    }
    if (record.stop == autopilot::Stop::GaveUp) {
        levels[record.stopLevel].stats.level = record.stopLevel;
        levels[record.stopLevel].stats.gaveUp += 1;
    }
}

LevelStats finish(const LevelSums& sums) {
    LevelStats stats = sums.stats;
    stats.winRate = stats.races ? static_cast<double>(stats.wins) / stats.races : kMissing;
    stats.attemptsToWin = sums.attemptsToWin.value();
    stats.bestStars = sums.bestStars.value();
    stats.crashesPerRace = sums.crashes.value();
    stats.crystalsPerWin = sums.crystals.value();
    stats.secondsPerWin = sums.seconds.value();
    stats.ownedAfterFirstWin = sums.owned.value();
    stats.nextCarPrice = sums.price.value();
    return stats;
}

std::vector<CarStats> carsOf(const std::vector<autopilot::CampaignRecord>& records) {
    std::map<int, std::pair<Mean, Mean>> cars;
    for (const autopilot::CampaignRecord& record : records) {
        for (const autopilot::Purchase& buy : record.purchases) {
            cars[buy.car].first.add(buy.racesBefore);
            cars[buy.car].second.add(buy.levelsWon);
        }
    }
    std::vector<CarStats> result;
    for (const auto& [car, means] : cars) {
        result.push_back({car, means.first.count, means.first.value(), means.second.value()});
    }
    return result;
}

} // namespace

BalanceReport BalanceReport::build(const std::string& profile, uint64_t seed,
                                   const std::vector<autopilot::CampaignRecord>& records) {
    BalanceReport report;
    report.profile = profile;
    report.seed = seed;
    report.runs = static_cast<int>(records.size());
    Mean races, losses, trainings, minutes;
    std::map<int, LevelSums> levels;
    for (const autopilot::CampaignRecord& record : records) {
        report.finished += record.stop == autopilot::Stop::Done ? 1 : 0;
        report.gaveUp += record.stop == autopilot::Stop::GaveUp ? 1 : 0;
        report.stalled += record.stop == autopilot::Stop::Stalled ? 1 : 0;
        races.add(static_cast<double>(record.races.size()));
        losses.add(static_cast<double>(
            std::count_if(record.races.begin(), record.races.end(),
                          [](const autopilot::RaceResult& r) { return !r.win; })));
        trainings.add(static_cast<double>(record.trainings.size()));
        long frames = 0;
        for (const autopilot::RaceResult& race : record.races) {
            frames += race.frames;
        }
        minutes.add(static_cast<double>(frames) / kFramesPerSecond / 60.0);
        addRun(record, levels);
    }
    report.racesPerRun = races.value();
    report.lossesPerRun = losses.value();
    report.trainingsPerRun = trainings.value();
    report.racingMinutesPerRun = minutes.value();
    for (const auto& [level, sums] : levels) {
        report.levels.push_back(finish(sums));
    }
    report.cars = carsOf(records);
    return report;
}

} // namespace app::balance
