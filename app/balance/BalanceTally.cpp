/*
 * Sums up campaigns one by one and turns the sums into a report. For each record, add() counts how
 * it ended, then addLevels() walks its races in order and gathers one Visit per level, which
 * addVisits() folds into the level's sums; addPurchases() does the sums per car. Per-race means
 * weigh each race alike, while the spreads weigh each campaign alike. report() only reads the
 * sums, so campaigns can still be added after it.
 */
#include "app/balance/BalanceTally.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app::balance {

namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

int scarcest(const autopilot::RaceResult& race) {
    // The next car costs the same in each colour, so the colour held least decides: 12, 4, 9 gives
    // 4.
    return *std::min_element(race.owned.begin(), race.owned.end());
}

double minutes(long frames) {
    // At 60 frames per second, 7200 frames are 2 minutes.
    return static_cast<double>(frames) / kFramesPerSecond / 60.0;
}

} // namespace

void BalanceTally::Mean::add(double value) {
    sum += value;
    ++count;
}

double BalanceTally::Mean::value() const {
    return count ? sum / count : kMissing;
}

void BalanceTally::Values::add(double value) {
    // A float takes half the room of a double, and one is kept per campaign and figure.
    values.push_back(static_cast<float>(value));
}

double BalanceTally::Values::mean() const {
    double sum = 0;
    for (const float value : values) {
        sum += value;
    }
    return values.empty() ? kMissing : sum / static_cast<double>(values.size());
}

Spread BalanceTally::Values::spread() const {
    // Spread::of gets a copy, so the stored values stay as they are.
    std::vector<float> sorted = values;
    return Spread::of(sorted);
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
    // One value per campaign, so the mean is minutes per run and not per race.
    m_minutes.add(minutes(frames));
    addLevels(record);
    addPurchases(record);
}

// One run's share of the level sums.
void BalanceTally::addLevels(const autopilot::CampaignRecord& record) {
    std::map<int, Visit> visits;
    for (const autopilot::RaceResult& race : record.races) {
        // The map creates the level on first sight and keeps levels sorted by number, the order in
        // which report() lists them.
        LevelSums& sums = m_levels[race.level];
        Visit& visit = visits[race.level];
        sums.stats.level = race.level;
        sums.stats.races += 1;
        sums.crashes.add(race.crashes);
        visit.races += 1;
        visit.crashes += race.crashes;
        // A best of -1 marks the level as not won yet, so both tests must come before best is
        // updated below. For lose, lose, win, win the attempts stop at 3 and only the third race
        // is the first win.
        const bool firstWin = race.win && visit.best < 0;
        visit.attempts += visit.best < 0 ? 1 : 0;
        if (race.win) {
            sums.stats.wins += 1;
            sums.crystals.add(race.crystals);
            sums.seconds.add(static_cast<double>(race.frames) / kFramesPerSecond);
            visit.wins += 1;
            visit.crystals += race.crystals;
            visit.best = std::max(visit.best, race.stars);
        }
        if (firstWin) {
            sums.attemptsToWin.add(visit.attempts);
            sums.owned.add(scarcest(race));
            sums.price.add(race.nextCarPrice);
            // The mean comes from the running sums above, the spread from these lists; both get at
            // most one value per campaign and level.
            sums.ownedValues.add(scarcest(race));
            sums.priceValues.add(race.nextCarPrice);
        }
    }
    addVisits(visits);
    if (record.stop == autopilot::Stop::GaveUp) {
        // This creates the level if the campaign stopped there without racing it; it is then
        // reported with its give-ups, and with a NaN win rate if no campaign raced it.
        m_levels[record.stopLevel].stats.level = record.stopLevel;
        m_levels[record.stopLevel].stats.gaveUp += 1;
    }
}

void BalanceTally::addVisits(const std::map<int, Visit>& visits) {
    for (const auto& [level, visit] : visits) {
        LevelSums& sums = m_levels[level];
        sums.stats.runsReached += 1;
        // The clamp brings the -1 of a level never won into slot 0 and keeps the index within the
        // four slots.
        sums.stats.bestStarsRuns[static_cast<size_t>(std::clamp(visit.best, 0, 3))] += 1;
        // A Visit exists only once a race was driven, and best leaves -1 only with a win, so
        // neither races here nor wins below can be 0 as a divisor.
        sums.winRates.add(static_cast<double>(visit.wins) / visit.races);
        sums.crashRates.add(static_cast<double>(visit.crashes) / visit.races);
        if (visit.best >= 0) {
            sums.stats.runsWon += 1;
            sums.bestStars.add(visit.best);
            sums.wonCrystals.add(static_cast<double>(visit.crystals) / visit.wins);
        }
    }
}

void BalanceTally::addPurchases(const autopilot::CampaignRecord& record) {
    // Races of 100, 200 and 300 frames give 0, 100, 300, 600. The time between purchases made
    // after races 1 and 3 is then one subtraction: 600 - 100 = 500 frames.
    std::vector<long> framesBefore{0}; // frames of the first i races
    for (const autopilot::RaceResult& race : record.races) {
        framesBefore.push_back(framesBefore.back() + race.frames);
    }
    const auto at = [&](int races) {
        // The clamp keeps a race count outside the record within the list.
        return framesBefore[static_cast<size_t>(std::clamp<long>(races, 0, record.races.size()))];
    };
    // Purchases must come in the order they were made. The first is measured from the campaign's
    // start, and two after the same race are 0 races apart.
    int previous = 0;
    for (const autopilot::Purchase& buy : record.purchases) {
        CarSums& sums = m_cars[buy.car];
        sums.racesBefore.add(buy.racesBefore);
        sums.levelsWon.add(buy.levelsWon);
        sums.racesBetween.add(buy.racesBefore - previous);
        sums.minutesBetween.add(minutes(at(buy.racesBefore) - at(previous)));
        previous = buy.racesBefore;
    }
}

LevelStats BalanceTally::finish(const LevelSums& sums) const {
    LevelStats stats = sums.stats;
    // Pooled over all races, so it can differ from the mean of the campaigns' own rates: 1 win in
    // 1 race and 1 in 9 give 0.2 here, but 1 and 0.11 in the spread.
    stats.winRate = stats.races ? static_cast<double>(stats.wins) / stats.races : kMissing;
    stats.attemptsToWin = sums.attemptsToWin.value();
    stats.bestStars = sums.bestStars.value();
    stats.crashesPerRace = sums.crashes.value();
    stats.crystalsPerWin = sums.crystals.value();
    stats.secondsPerWin = sums.seconds.value();
    stats.ownedAfterFirstWin = sums.owned.value();
    stats.nextCarPrice = sums.price.value();
    stats.reachedShare =
        m_counts.runs ? static_cast<double>(stats.runsReached) / m_counts.runs : kMissing;
    stats.winRateSpread = sums.winRates.spread();
    stats.crashesSpread = sums.crashRates.spread();
    stats.crystalsSpread = sums.wonCrystals.spread();
    stats.ownedSpread = sums.ownedValues.spread();
    stats.priceSpread = sums.priceValues.spread();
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
    for (const auto& [car, sums] : m_cars) {
        // racesBefore gets one value per purchase, so its count serves as the number of runs that
        // bought the car, given that a run buys a car once.
        CarStats stats{car, sums.racesBefore.count, sums.racesBefore.value(),
                       sums.levelsWon.value()};
        stats.racesBetween = sums.racesBetween.mean();
        stats.minutesBetween = sums.minutesBetween.mean();
        stats.racesBetweenSpread = sums.racesBetween.spread();
        stats.minutesBetweenSpread = sums.minutesBetween.spread();
        report.cars.push_back(stats);
    }
    return report;
}

} // namespace app::balance
