/*
 * Describes every column of the level and car tables as data: a key, a title, a function that
 * reads the value from a row, and its decimals. Writers get the two lists as spans and need not
 * know the fields behind them. The lists live as long as the program, so a span stays valid after
 * the call. Two macros write the repeated entries and are undefined once the lists are built.
 */
#include "app/balance/ReportColumns.h"

#include "game/garage/CE_CarLabel.h"

#include <array>

namespace app::balance {

namespace {

// The spread of a figure as three columns, kept off the page's table (its charts show it).
#define SPREAD_COLUMNS(Row, key, title, field, decimals)                                           \
    {key "_p10", title " p10", [](const Row& s) { return s.field.p10; }, decimals, false},         \
        {key "_median", title " median", [](const Row& s) { return s.field.median; }, decimals,    \
         false},                                                                                   \
    {                                                                                              \
        key "_p90", title " p90", [](const Row& s) { return s.field.p90; }, decimals, false        \
    }

// The argument becomes both text and index, so it must be a plain digit from 0 to 3:
// STARS_COLUMN(2) gives the key runs_best_stars_2 and reads bestStarsRuns[2]. With onPage left
// out, these columns also show in the page's table.
#define STARS_COLUMN(stars)                                                                        \
    {                                                                                              \
        "runs_best_stars_" #stars, "Best " #stars "\xe2\x98\x85",                                  \
            [](const LevelStats& s) { return double(s.bestStarsRuns[stars]); }, 0                  \
    }

// The first columns keep their order from earlier reports; newer figures follow them.
const std::array<Column<LevelStats>, 34> kLevelColumns{{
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
    {"reached_share", "Share reached", [](const LevelStats& s) { return s.reachedShare; }, 3},
    STARS_COLUMN(0),
    STARS_COLUMN(1),
    STARS_COLUMN(2),
    STARS_COLUMN(3),
    SPREAD_COLUMNS(LevelStats, "run_win_rate", "Run win rate", winRateSpread, 3),
    SPREAD_COLUMNS(LevelStats, "run_crashes_per_race", "Run crashes / race", crashesSpread, 2),
    SPREAD_COLUMNS(LevelStats, "run_crystals_per_win", "Run crystals / win", crystalsSpread, 1),
    SPREAD_COLUMNS(LevelStats, "owned_after_first_win", "Owned after 1st win", ownedSpread, 1),
    SPREAD_COLUMNS(LevelStats, "next_car_price", "Next car price", priceSpread, 1),
}};

// The size counts the columns after the macros have expanded: six written out and two spreads of
// three make 12. Adjust it when adding or removing one: too small does not compile, while too
// large leaves trailing entries whose value function is null. The level list above follows the
// same rule, with 15 written out, four for stars and five spreads of three making 34. Counts are
// turned into double so that all columns share one function type.
const std::array<Column<CarStats>, 12> kCarColumns{{
    {"car", "Car", [](const CarStats& s) { return double(CE_CarLabel::f_Number(s.car)); }, 0},
    {"runs_bought", "Runs that bought it", [](const CarStats& s) { return double(s.runsBought); },
     0},
    {"races_before", "Races before", [](const CarStats& s) { return s.racesBefore; }, 1},
    {"levels_won_before", "Levels won before", [](const CarStats& s) { return s.levelsWon; }, 1},
    {"races_between", "Races since last car", [](const CarStats& s) { return s.racesBetween; }, 1},
    SPREAD_COLUMNS(CarStats, "races_between", "Races since last car", racesBetweenSpread, 1),
    {"minutes_between", "Minutes since last car",
     [](const CarStats& s) { return s.minutesBetween; }, 1},
    SPREAD_COLUMNS(CarStats, "minutes_between", "Minutes since last car", minutesBetweenSpread, 1),
}};

#undef SPREAD_COLUMNS
#undef STARS_COLUMN

} // namespace

// The order of the span is the order in which the columns are listed above.
std::span<const Column<LevelStats>> levelColumns() {
    return kLevelColumns;
}

// Its first column gives the garage's number for the car, not the one stored in the row.
std::span<const Column<CarStats>> carColumns() {
    return kCarColumns;
}

} // namespace app::balance
