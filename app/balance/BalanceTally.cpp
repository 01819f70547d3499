#include "app/balance/BalanceTally.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app::balance {

namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

int scarcest(const autopilot::RaceResult& race) {
    return *std::min_element(race.owned.begin(), race.owned.end());
}

} // namespace

void BalanceTally::Mean::add(double value) {
    sum += value;
    ++count;
}

double BalanceTally::Mean::value() const {
    return count ? sum / count : kMissing;
}

BalanceTally::BalanceTally(std::string profile, uint64_t seed) {
    m_counts.profile = std::move(profile);
    m_counts.seed = seed;
}

void BalanceTally::add(const autopilot::CampaignRecord& record) {
    m_counts.runs += 1;
    m_counts.finished += record.stop == autopilot::Stop::Done ? 1 : 0;
    m_counts.gaveUp += record.stop == autopilot::Stop::GaveUp ? 1 : 0;
    m_counts.stalled += record.stop == autopilot::Stop::Stalled ? 1 : 0;
    m_races.add(static_cast<double>(record.races.size()));
    m_losses.add(
        static_cast<double>(std::count_if(record.races.begin(), record.races.end(),
                                          [](const autopilot::RaceResult& r) { return !r.win; })));
    m_trainings.add(static_cast<double>(record.trainings.size()));
    long frames = 0;
    for (const autopilot::RaceResult& race : record.races) {
        frames += race.frames;
    }
    m_minutes.add(static_cast<double>(frames) / kFramesPerSecond / 60.0);
    addLevels(record);
    for (const autopilot::Purchase& buy : record.purchases) {
        m_cars[buy.car].first.add(buy.racesBefore);
        m_cars[buy.car].second.add(buy.levelsWon);
    }
}

// One run's share of the level sums.
void BalanceTally::addLevels(const autopilot::CampaignRecord& record) {
    std::map<int, int> attempts;
    std::map<int, int> best;
    for (const autopilot::RaceResult& race : record.races) {
        LevelSums& sums = m_levels[race.level];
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
        m_levels[level].stats.runsReached += 1;
    }
    for (const auto& [level, stars] : best) {
        m_levels[level].stats.runsWon += 1;
        m_levels[level].bestStars.add(stars);
    }
    if (record.stop == autopilot::Stop::GaveUp) {
        m_levels[record.stopLevel].stats.level = record.stopLevel;
        m_levels[record.stopLevel].stats.gaveUp += 1;
    }
}

LevelStats BalanceTally::finish(const LevelSums& sums) {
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

BalanceReport BalanceTally::report() const {
    BalanceReport report = m_counts;
    report.racesPerRun = m_races.value();
    report.lossesPerRun = m_losses.value();
    report.trainingsPerRun = m_trainings.value();
    report.racingMinutesPerRun = m_minutes.value();
    for (const auto& [level, sums] : m_levels) {
        report.levels.push_back(finish(sums));
    }
    for (const auto& [car, means] : m_cars) {
        report.cars.push_back({car, means.first.count, means.first.value(), means.second.value()});
    }
    return report;
}

} // namespace app::balance
