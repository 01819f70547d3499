#include "app/balance/ReportColumns.h"

#include <array>

namespace app::balance {

namespace {

const std::array<Column<LevelStats>, 14> kLevelColumns{{
    {"level", "Level", [](const LevelStats& s) { return double(s.level); }, 0},
    {"runs_reached", "Runs reached", [](const LevelStats& s) { return double(s.runsReached); }, 0},
    {"runs_won", "Runs won", [](const LevelStats& s) { return double(s.runsWon); }, 0},
    {"races", "Races", [](const LevelStats& s) { return double(s.races); }, 0},
    {"wins", "Wins", [](const LevelStats& s) { return double(s.wins); }, 0},
    {"win_rate", "Win rate", [](const LevelStats& s) { return s.winRate; }, 3},
    {"attempts_to_win", "Tries to win", [](const LevelStats& s) { return s.attemptsToWin; }, 2},
    {"best_stars", "Best stars", [](const LevelStats& s) { return s.bestStars; }, 2},
    {"crashes_per_race", "Crashes / race", [](const LevelStats& s) { return s.crashesPerRace; }, 2},
    {"crystals_per_win", "Crystals / win", [](const LevelStats& s) { return s.crystalsPerWin; }, 1},
    {"seconds_per_win", "Seconds / win", [](const LevelStats& s) { return s.secondsPerWin; }, 1},
    {"gave_up", "Gave up", [](const LevelStats& s) { return double(s.gaveUp); }, 0},
    {"owned_after_first_win", "Owned after 1st win",
     [](const LevelStats& s) { return s.ownedAfterFirstWin; }, 1},
    {"next_car_price", "Next car price", [](const LevelStats& s) { return s.nextCarPrice; }, 1},
}};

const std::array<Column<CarStats>, 4> kCarColumns{{
    {"car", "Car", [](const CarStats& s) { return double(s.car); }, 0},
    {"runs_bought", "Runs that bought it", [](const CarStats& s) { return double(s.runsBought); },
     0},
    {"races_before", "Races before", [](const CarStats& s) { return s.racesBefore; }, 1},
    {"levels_won_before", "Levels won before", [](const CarStats& s) { return s.levelsWon; }, 1},
}};

} // namespace

std::span<const Column<LevelStats>> levelColumns() {
    return kLevelColumns;
}

std::span<const Column<CarStats>> carColumns() {
    return kCarColumns;
}

} // namespace app::balance
