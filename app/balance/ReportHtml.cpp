#include "app/balance/ReportHtml.h"

#include "app/balance/ReportColumns.h"
#include "app/balance/ReportText.h"
#include "app/balance/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace app::balance {

namespace {

constexpr size_t kStuckRows = 8;

constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:2em;max-width:60em;color:#222}"
    "table{border-collapse:collapse;margin:1em 0}"
    "th,td{border:1px solid #ccc;padding:2px 8px;text-align:right}"
    "th{background:#f3f3f3}td:first-child,th:first-child{text-align:left}"
    "figure{margin:1em 0}figcaption{font-size:90%;color:#555}";

std::string cell(double value, int decimals) {
    const std::string number = text::fixed(value, decimals);
    return number.empty() ? "&#8211;" : number;
}

// A value per level, from level 1 to the last level reached.
template <class Value> std::vector<double> byLevel(const BalanceReport& report, Value value) {
    const int last = report.levels.empty() ? 0 : report.levels.back().level;
    std::vector<double> values(static_cast<size_t>(last), std::numeric_limits<double>::quiet_NaN());
    for (const LevelStats& level : report.levels) {
        values[static_cast<size_t>(level.level - 1)] = value(level);
    }
    return values;
}

double largest(const std::vector<double>& values) {
    double top = 0;
    for (const double value : values) {
        top = std::isnan(value) ? top : std::max(top, value);
    }
    return top;
}

template <class Row>
void table(std::span<const Column<Row>> columns, const std::vector<Row>& rows, std::ostream& out) {
    out << "<table>\n<tr>";
    for (const Column<Row>& column : columns) {
        out << "<th>" << text::html(column.title) << "</th>";
    }
    out << "</tr>\n";
    for (const Row& row : rows) {
        out << "<tr>";
        for (const Column<Row>& column : columns) {
            out << "<td>" << cell(column.value(row), column.decimals) << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</table>\n";
}

void summary(const BalanceReport& r, std::ostream& out) {
    out << "<table>\n"
        << "<tr><th>Player profile</th><td>" << text::html(r.profile) << "</td></tr>\n"
        << "<tr><th>Seed</th><td>" << r.seed << "</td></tr>\n";
    if (!r.tuning.empty()) {
        out << "<tr><th>Tuning</th><td>" << text::html(r.tuning) << "</td></tr>\n";
    }
    out << "<tr><th>Campaigns</th><td>" << r.runs << "</td></tr>\n"
        << "<tr><th>Won every level</th><td>" << r.finished << "</td></tr>\n"
        << "<tr><th>Gave up</th><td>" << r.gaveUp << "</td></tr>\n"
        << "<tr><th>Stalled</th><td>" << r.stalled << "</td></tr>\n"
        << "<tr><th>Races per campaign</th><td>" << cell(r.racesPerRun, 1) << "</td></tr>\n"
        << "<tr><th>Lost races per campaign</th><td>" << cell(r.lossesPerRun, 1) << "</td></tr>\n"
        << "<tr><th>Skill trainings per campaign</th><td>" << cell(r.trainingsPerRun, 1)
        << "</td></tr>\n"
        << "<tr><th>Racing time per campaign (min)</th><td>" << cell(r.racingMinutesPerRun, 1)
        << "</td></tr>\n</table>\n";
}

void charts(const BalanceReport& report, std::ostream& out) {
    const auto winRate = byLevel(report, [](const LevelStats& l) { return 100 * l.winRate; });
    const auto gaveUp = byLevel(report, [](const LevelStats& l) { return double(l.gaveUp); });
    const auto crashes = byLevel(report, [](const LevelStats& l) { return l.crashesPerRace; });
    SvgChart difficulty("Difficulty curve: races won, in per cent", "per cent", 100);
    difficulty.add({"win rate %", "#1f77b4", winRate, false});
    SvgChart trouble("Crashes per race and campaigns given up", "count",
                     std::max(largest(crashes), largest(gaveUp)));
    trouble.add({"crashes per race", "#ff7f0e", crashes, false});
    trouble.add({"campaigns given up", "#d62728", gaveUp, true});
    const auto owned = byLevel(report, [](const LevelStats& l) { return l.ownedAfterFirstWin; });
    const auto price = byLevel(report, [](const LevelStats& l) { return l.nextCarPrice; });
    const auto earned = byLevel(report, [](const LevelStats& l) { return l.crystalsPerWin; });
    SvgChart economy("Economy: crystals owned against the next car's price", "crystals",
                     std::max({largest(owned), largest(price), largest(earned)}));
    economy.add({"owned (scarcest colour) after the first win", "#2ca02c", owned, false});
    economy.add({"next car's price per colour", "#9467bd", price, false});
    economy.add({"collected in a won race, all colours", "#8c564b", earned, false});
    out << "<h2>Difficulty curve</h2>\n<figure>\n"
        << difficulty.svg() << "<figcaption>Share of all races on a level that were won, "
        << "replays included.</figcaption>\n</figure>\n<figure>\n"
        << trouble.svg() << "<figcaption>Crashes per race on a level (a crash costs a life) "
        << "and the campaigns that gave up there.</figcaption>\n</figure>\n"
        << "<h2>Economy</h2>\n<figure>\n"
        << economy.svg() << "<figcaption>Crystals are kept only from won races; a car costs the "
        << "same number of every colour, so the scarcest colour decides.</figcaption>\n</figure>\n";
}

void stuck(const BalanceReport& report, std::ostream& out) {
    std::vector<LevelStats> levels;
    std::copy_if(report.levels.begin(), report.levels.end(), std::back_inserter(levels),
                 [](const LevelStats& l) { return l.races > l.wins || l.gaveUp > 0; });
    std::stable_sort(levels.begin(), levels.end(), [](const LevelStats& a, const LevelStats& b) {
        return std::pair(a.gaveUp, a.races - a.wins) > std::pair(b.gaveUp, b.races - b.wins);
    });
    levels.resize(std::min(levels.size(), kStuckRows));
    out << "<h2>Where players get stuck</h2>\n";
    if (levels.empty()) {
        out << "<p>No race was lost.</p>\n";
        return;
    }
    out << "<p>The levels with the most campaigns given up, then the most lost races.</p>\n"
        << "<table>\n<tr><th>Level</th><th>Gave up</th><th>Lost races</th><th>Win rate</th>"
        << "<th>Tries to win</th></tr>\n";
    for (const LevelStats& l : levels) {
        out << "<tr><td>" << l.level << "</td><td>" << l.gaveUp << "</td><td>" << l.races - l.wins
            << "</td><td>" << cell(l.winRate, 3) << "</td><td>" << cell(l.attemptsToWin, 2)
            << "</td></tr>\n";
    }
    out << "</table>\n";
}

} // namespace

void ReportHtml::write(const BalanceReport& report, std::ostream& out) {
    const std::string title = "Crystal Road balancing report: " + report.profile + ", " +
                              std::to_string(report.runs) + " campaigns";
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
        << text::html(title) << "</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n<h1>"
        << text::html(title) << "</h1>\n";
    summary(report, out);
    charts(report, out);
    stuck(report, out);
    out << "<h2>Cars bought</h2>\n<p>Which cars the campaigns bought, and after how many races "
        << "and won levels on average.</p>\n";
    table(carColumns(), report.cars, out);
    out << "<h2>Levels</h2>\n<p>Averages over the campaigns that reached a level; a dash "
        << "where there is nothing to average.</p>\n";
    table(levelColumns(), report.levels, out);
    out << "</body>\n</html>\n";
}

} // namespace app::balance
