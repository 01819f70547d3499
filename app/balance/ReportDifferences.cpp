/*
 * Writes the part of a comparison page that sets two reports against each other: averages per
 * campaign, the levels whose win rate moved most, and when each car was bought. All three tables
 * go through the same header and row helpers, which put the first side, the second side and the
 * second minus the first next to each other. NaN stands for a figure that one side lacks and
 * carries through the subtraction.
 */
#include "app/balance/ReportDifferences.h"

#include "app/balance/ReportTable.h"
#include "app/balance/ReportText.h"
#include "game/garage/CE_CarLabel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <string>

namespace app::balance {

namespace {

// The level table stops after this many rows, taken from the largest move down.
constexpr size_t kMovedLevels = 8;
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// Gives the difference as text, with a dash when there is no number to show.
std::string change(double first, double second, int decimals) {
    const std::string text = text::fixed(second - first, decimals);
    if (text.empty()) {
        return "&#8211;";
    }
    // The plus needs a digit other than 0 after rounding: a difference of 0.04 at one decimal
    // reads 0.0 and gets no sign.
    return (second - first > 0 && text.find_first_not_of("0.") != std::string::npos ? "+" : "") +
           text;
}

// Leaves the table and its div open; the caller closes both after its last row.
void header(const ReportSide& first, const ReportSide& second, const char* what,
            std::ostream& out) {
    out << "<div class=\"wide\"><table>\n<tr><th>" << what << "</th><th>" << text::html(first.name)
        << "</th><th>" << text::html(second.name) << "</th><th>Change</th></tr>\n";
}

void row(const std::string& what, double first, double second, int decimals, std::ostream& out) {
    out << "<tr><td>" << what << "</td><td>" << ReportTable::cell(first, decimals) << "</td><td>"
        << ReportTable::cell(second, decimals) << "</td><td>" << change(first, second, decimals)
        << "</td></tr>\n";
}

void campaigns(const ReportSide& a, const ReportSide& b, std::ostream& out) {
    const BalanceReport& x = *a.report;
    const BalanceReport& y = *b.report;
    out << "<p>Per campaign, on average, and how many got through.</p>\n";
    header(a, b, "Figure", out);
    // Averages are shown with one decimal, counts of campaigns with none.
    row("Racing time per campaign (min)", x.racingMinutesPerRun, y.racingMinutesPerRun, 1, out);
    row("Races per campaign", x.racesPerRun, y.racesPerRun, 1, out);
    row("Lost races per campaign", x.lossesPerRun, y.lossesPerRun, 1, out);
    row("Skill trainings per campaign", x.trainingsPerRun, y.trainingsPerRun, 1, out);
    row("Campaigns that won every level", x.finished, y.finished, 0, out);
    row("Campaigns that gave up", x.gaveUp, y.gaveUp, 0, out);
    row("Campaigns that stalled", x.stalled, y.stalled, 0, out);
    out << "</table></div>\n";
}

void levels(const ReportSide& a, const ReportSide& b, std::ostream& out) {
    auto moves = ReportDifferences::levelMoves(*a.report, *b.report);
    // The smaller of the two sizes keeps resize from growing a short list with empty entries.
    moves.resize(std::min(moves.size(), kMovedLevels));
    out << "<p>The levels whose share of races won moved most (in per cent of races).</p>\n";
    header(a, b, "Level", out);
    for (const ReportDifferences::LevelMove& move : moves) {
        // Rates are shares, shown in per cent: 0.62 against 0.7 reads 62.0, 70.0 and +8.0.
        row(std::to_string(move.level), 100 * move.first, 100 * move.second, 1, out);
    }
    out << "</table></div>\n";
}

// Per car: the mean races before it was bought on each side (NaN: never bought there).
std::map<int, std::array<double, 2>> racesBefore(const BalanceReport& x, const BalanceReport& y) {
    std::map<int, std::array<double, 2>> cars;
    for (const CarStats& car : x.cars) {
        cars[car.car] = {car.racesBefore, kMissing};
    }
    for (const CarStats& car : y.cars) {
        // Adds a car that the first side never bought and leaves one that is already there alone,
        // so the first side's figure survives. A car bought after 12 races on the second side
        // alone ends as NaN and 12.
        cars.try_emplace(car.car, std::array<double, 2>{kMissing, kMissing});
        cars[car.car][1] = car.racesBefore;
    }
    return cars;
}

void cars(const ReportSide& a, const ReportSide& b, std::ostream& out) {
    out << "<p>Cars bought earlier or later: races driven before the purchase, on average over "
        << "the campaigns that bought the car (a dash: never bought there).</p>\n";
    header(a, b, "Car", out);
    // The map yields the cars in ascending order of their stored number, whichever side bought
    // them.
    for (const auto& [car, races] : racesBefore(*a.report, *b.report)) {
        row(CE_CarLabel::f_Text(car), races[0], races[1], 1, out);
    }
    out << "</table></div>\n";
}

} // namespace

std::vector<ReportDifferences::LevelMove>
ReportDifferences::levelMoves(const BalanceReport& first, const BalanceReport& second) {
    // Keeps the levels that both reports hold with a known win rate. NaN must stay out because the
    // sort below compares the differences, and NaN would leave it without a valid order.
    std::map<int, double> rates;
    for (const LevelStats& level : first.levels) {
        rates[level.level] = level.winRate;
    }
    std::vector<LevelMove> moves;
    for (const LevelStats& level : second.levels) {
        const auto found = rates.find(level.level);
        if (found != rates.end() && !std::isnan(found->second) && !std::isnan(level.winRate)) {
            moves.push_back({level.level, found->second, level.winRate});
        }
    }
    // Sorts by the size of the move in either direction, so a fall of 0.2 comes before a rise of
    // 0.1. Equal moves keep the order of the second report's levels.
    std::stable_sort(moves.begin(), moves.end(), [](const LevelMove& p, const LevelMove& q) {
        return std::abs(p.second - p.first) > std::abs(q.second - q.first);
    });
    return moves;
}

// The order of the arguments sets the sign: a positive change means that the second side has the
// higher figure.
void ReportDifferences::write(const ReportSide& first, const ReportSide& second,
                              std::ostream& out) {
    out << "<h2>What changed</h2>\n<p>" << text::html(second.name) << " against "
        << text::html(first.name) << ", the same player profile and the same campaign seeds; "
        << "\"Change\" is the second minus the first.</p>\n";
    campaigns(first, second, out);
    levels(first, second, out);
    cars(first, second, out);
}

} // namespace app::balance
