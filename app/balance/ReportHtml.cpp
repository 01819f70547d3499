/*
 * Builds the report page for one or two configurations with the same code: both entry points write
 * the head, wrap their reports as a span of sides and pass it to page(), which adds the sections
 * in order and closes the document. A side with an empty name stands for a page about a single
 * report, and then headings and name prefixes are dropped. The sides only point at their reports,
 * so these must live until the page is written. A comparison puts its differences between the head
 * and the shared sections.
 */
#include "app/balance/ReportHtml.h"

#include "app/balance/ReportCharts.h"
#include "app/balance/ReportColumns.h"
#include "app/balance/ReportDifferences.h"
#include "app/balance/ReportTable.h"
#include "app/balance/ReportText.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace app::balance {

namespace {

constexpr size_t kStuckRows = 8;

// The style is embedded in the page, so it needs no second file. The minimum width on the SVG
// together with the figure's overflow-x makes a chart scroll on a narrow screen instead of
// shrinking until its labels are unreadable.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:1em 2em;color:#222}"
    "table{border-collapse:collapse;margin:1em 0}"
    "th,td{border:1px solid #ccc;padding:2px 8px;text-align:right}"
    "th{background:#f3f3f3}td:first-child,th:first-child{text-align:left}"
    ".wide{overflow-x:auto}figure{margin:1em 0;overflow-x:auto}"
    "figure svg{display:block;min-width:46em;height:auto}"
    "figcaption{font-size:90%;color:#555;max-width:60em}p{max-width:60em}"
    "@media (max-width:40em){body{margin:0.5em}}";

// Leaves the body element open; page() closes it, so the two must be called as a pair. The title
// is passed in unescaped, since it is escaped here in both places.
void head(const std::string& title, std::ostream& out) {
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>"
        << text::html(title) << "</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n<h1>"
        << text::html(title) << "</h1>\n";
}

// Kept as a named constant because summary() recognises its row by this pointer, not by comparing
// characters.
constexpr const char* kTuning = "Tuning";

void summary(std::span<const ReportSide> sides, std::ostream& out) {
    using Figure = std::pair<const char*, std::string (*)(const BalanceReport&)>;
    // The functions return finished HTML: the loop below writes their result as it is, so free
    // text such as the profile and the tuning is escaped inside them. The array size must match
    // the number of rows, since a size too large would leave null functions at the end for the
    // loop to call.
    const std::array<Figure, 11> rows{{
        {"Player profile", [](const BalanceReport& r) { return text::html(r.profile); }},
        {"Seed", [](const BalanceReport& r) { return std::to_string(r.seed); }},
        {kTuning, [](const BalanceReport& r) { return text::html(r.tuning); }},
        {"Campaigns", [](const BalanceReport& r) { return std::to_string(r.runs); }},
        {"Won every level", [](const BalanceReport& r) { return std::to_string(r.finished); }},
        {"Gave up", [](const BalanceReport& r) { return std::to_string(r.gaveUp); }},
        {"Stalled", [](const BalanceReport& r) { return std::to_string(r.stalled); }},
        {"Races per campaign",
         [](const BalanceReport& r) { return ReportTable::cell(r.racesPerRun, 1); }},
        {"Lost races per campaign",
         [](const BalanceReport& r) { return ReportTable::cell(r.lossesPerRun, 1); }},
        {"Skill trainings per campaign",
         [](const BalanceReport& r) { return ReportTable::cell(r.trainingsPerRun, 1); }},
        {"Racing time per campaign (min)",
         [](const BalanceReport& r) { return ReportTable::cell(r.racingMinutesPerRun, 1); }},
    }};
    out << "<table>\n";
    // Column headings carry the names of the sides, so a single report gets none.
    if (sides.size() > 1) {
        out << "<tr><th></th>";
        for (const ReportSide& side : sides) {
            out << "<th>" << text::html(side.name) << "</th>";
        }
        out << "</tr>\n";
    }
    // One tuned side is enough to show the row, so a comparison of a tuned and an untuned game
    // still tells which is which.
    const bool tuned = std::any_of(sides.begin(), sides.end(), [](const ReportSide& side) {
        return !side.report->tuning.empty();
    });
    for (const auto& [title, value] : rows) {
        // Compares addresses, which works because the row was built from kTuning itself; a
        // separate "Tuning" literal in the row might not match.
        if (title == kTuning && !tuned) {
            continue; // the designed game
        }
        out << "<tr><th>" << title << "</th>";
        for (const ReportSide& side : sides) {
            out << "<td>" << value(*side.report) << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</table>\n";
}

// Lost races are derived as races minus wins: 40 races with 25 wins show 15. stuckLevels() ranks
// by the same difference, so the order can be followed from the columns.
const std::array<Column<LevelStats>, 5> kStuckColumns{{
    {"level", "Level", [](const LevelStats& l) { return double(l.level); }, 0},
    {"gave_up", "Gave up", [](const LevelStats& l) { return double(l.gaveUp); }, 0},
    {"lost", "Lost races", [](const LevelStats& l) { return double(l.races - l.wins); }, 0},
    {"win_rate", "Win rate", [](const LevelStats& l) { return l.winRate; }, 3},
    {"attempts_to_win", "Tries to win", [](const LevelStats& l) { return l.attemptsToWin; }, 2},
}};

std::vector<LevelStats> stuckLevels(const BalanceReport& report) {
    std::vector<LevelStats> levels;
    // A level without a lost race or an abandoned campaign is left out, so the list may be shorter
    // than kStuckRows or empty.
    std::copy_if(report.levels.begin(), report.levels.end(), std::back_inserter(levels),
                 [](const LevelStats& l) { return l.races > l.wins || l.gaveUp > 0; });
    std::stable_sort(levels.begin(), levels.end(), [](const LevelStats& a, const LevelStats& b) {
        // Pairs compare by their first member and use the second only on a tie, and ">" puts the
        // larger first. A level with 2 campaigns given up and 5 lost races comes before one with 1
        // and 40. The stable sort keeps full ties in the report's order.
        return std::pair(a.gaveUp, a.races - a.wins) > std::pair(b.gaveUp, b.races - b.wins);
    });
    // Taking the smaller size means resize can only cut; with 3 levels it stays at 3 and adds no
    // blank rows.
    levels.resize(std::min(levels.size(), kStuckRows));
    return levels;
}

void stuck(std::span<const ReportSide> sides, std::ostream& out) {
    out << "<h2>Where players get stuck</h2>\n";
    for (const ReportSide& side : sides) {
        const std::vector<LevelStats> levels = stuckLevels(*side.report);
        // The name is escaped here, once, and the sentences below start with a small letter when
        // it precedes them.
        const std::string who = side.name.empty() ? "" : text::html(side.name) + ": ";
        if (levels.empty()) {
            out << "<p>" << who << (who.empty() ? "No" : "no") << " race was lost.</p>\n";
            continue;
        }
        out << "<p>" << who << (who.empty() ? "The" : "the")
            << " levels with the most campaigns given up, then the most lost races.</p>\n";
        ReportTable::rows<LevelStats>(kStuckColumns, {{"", &levels}}, out);
    }
}

// The member pointer selects which of the report's lists to show, so cars and levels share this
// code. The result holds pointers to those vectors, not copies, and is valid only while the
// reports are.
template <class Row>
std::vector<ReportTable::Rows<Row>> sideRows(std::span<const ReportSide> sides,
                                             std::vector<Row> BalanceReport::*rows) {
    std::vector<ReportTable::Rows<Row>> all;
    for (const ReportSide& side : sides) {
        all.push_back({side.name, &(side.report->*rows)});
    }
    return all;
}

void page(std::span<const ReportSide> sides, std::ostream& out) {
    summary(sides, out);
    ReportCharts::write(sides, out);
    stuck(sides, out);
    out << "<h2>Cars bought</h2>\n<p>Cars by the number the garage shows on them: which ones "
        << "the campaigns bought, after how many races and won levels on average, and the "
        << "races and minutes since the campaign's previous car (means here; the charts above "
        << "and the CSV and JSON files also hold their medians and percentiles).</p>\n";
    ReportTable::rows<CarStats>(carColumns(), sideRows(sides, &BalanceReport::cars), out);
    out << "<h2>Levels</h2>\n<p>Averages over the campaigns that reached a level; a dash "
        << "where there is nothing to average. The CSV and JSON files beside this page also "
        << "hold each figure's 10th percentile, median and 90th percentile.</p>\n";
    ReportTable::rows<LevelStats>(levelColumns(), sideRows(sides, &BalanceReport::levels), out);
    out << "</body>\n</html>\n";
}

} // namespace

void ReportHtml::write(const BalanceReport& report, std::ostream& out) {
    head("Crystal Road balancing report: " + report.profile + ", " + std::to_string(report.runs) +
             " campaigns",
         out);
    // The empty name is what makes the sections leave out their headings and prefixes for a single
    // report.
    const ReportSide side{"", &report};
    page({&side, 1}, out);
}

void ReportHtml::compare(const ReportSide& first, const ReportSide& second, std::ostream& out) {
    head("Crystal Road balancing report: " + first.name + " against " + second.name + ", " +
             first.report->profile + ", " + std::to_string(first.report->runs) + " and " +
             std::to_string(second.report->runs) + " campaigns",
         out);
    ReportDifferences::write(first, second, out);
    // page() needs the sides next to each other in memory for its span; copying them is cheap, as
    // a side holds its report by pointer.
    const std::array<ReportSide, 2> sides{first, second};
    page(sides, out);
}

} // namespace app::balance
