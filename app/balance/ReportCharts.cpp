/*
 * Turns the statistics of one or more configurations into SVG figures with captions, grouped under
 * the headings of a report page. Each chart function walks the sides, spreads their rows into
 * vectors indexed by level or car number minus one, and adds them to a shared chart, so the
 * configurations lie on the same axes. Charts in per cent have a fixed top of 100; the others
 * gather the figures of all sides first, because the chart needs its top value when it is built,
 * and then move them into it.
 */
#include "app/balance/ReportCharts.h"

#include "app/balance/SvgChart.h"
#include "game/garage/CE_CarLabel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace app::balance {

namespace {

// Marks a number without a row, which a real 0 could not do. Test for it with std::isnan, since
// NaN compares unequal even to itself.
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// Each configuration's colours: its main figure, a second figure, the campaigns given up,
// and its best stars from none to three.
struct Palette {
    const char* main;
    const char* second;
    const char* gaveUp;
    std::array<const char*, 4> stars;
};
// The first row belongs to the first side, the second to the next; the star shades run from light
// for none to dark for three.
constexpr std::array<Palette, 2> kPalettes{{
    {"#1f77b4", "#2ca02c", "#7f7f7f", {"#d9d9d9", "#9ecae1", "#4292c6", "#08519c"}},
    {"#ff7f0e", "#d62728", "#8c564b", {"#f2e0d0", "#fdae6b", "#f16913", "#a63603"}},
}};

// A side past the last palette shares that palette's colours instead of reading beyond the array.
const Palette& palette(size_t side) {
    return kPalettes[std::min(side, kPalettes.size() - 1)];
}

int levelNumber(const LevelStats& level) {
    return level.level;
}

// The rows hold the game's own car number; the axis needs the number the garage shows, which must
// start at 1 because the callers subtract 1 to get an index.
int carNumber(const CarStats& car) {
    return CE_CarLabel::f_Number(car.car);
}

// A value per row at its number on the x axis (the level, or the car as the garage
// numbers it), from 1 to the last row's number; NaN where no row is.
template <class Row>
std::vector<double> along(const std::vector<Row>& rows, int (*number)(const Row&),
                          double (*value)(const Row&)) {
    // The last row sets the length, so the rows must be in ascending order of number. Rows for
    // levels 1, 2 and 4 give four values, with NaN at index 2 for level 3; no rows give an empty
    // vector.
    const int last = rows.empty() ? 0 : number(rows.back());
    std::vector<double> values(static_cast<size_t>(last), kMissing);
    for (const Row& row : rows) {
        values[static_cast<size_t>(number(row) - 1)] = value(row);
    }
    return values;
}

// Starts from 0, so a vector that is empty or holds nothing but gaps gives 0.
double largest(const std::vector<double>& values) {
    double top = 0;
    for (const double value : values) {
        top = std::isnan(value) ? top : std::max(top, value);
    }
    return top;
}

// A figure's median with its 10th-90th percentile band over the campaigns, and its mean.
struct Figure {
    std::string what;
    std::string meanLabel;
    std::vector<double> median, low, high, mean;

    // The median cannot lie above the 90th percentile and needs no look, but the mean can:
    // nineteen campaigns at 0 and one at 100 have a mean of 5 and a 90th percentile of 0.
    double top() const { return std::max(largest(high), largest(mean)); }
};

template <class Row>
Figure figureOf(const std::vector<Row>& rows, int (*number)(const Row&), double (*mean)(const Row&),
                Spread Row::*spread, double scale) {
    // The spread is given as a pointer to member, so one function serves every figure of a row
    // type. The scale applies to band, median and mean alike: with 100, a win rate of 0.5 is drawn
    // at 50. Rows must be in ascending order, as for along.
    Figure figure;
    const int last = rows.empty() ? 0 : number(rows.back());
    for (auto* values : {&figure.median, &figure.low, &figure.high}) {
        values->assign(static_cast<size_t>(last), kMissing);
    }
    for (const Row& row : rows) {
        const size_t at = static_cast<size_t>(number(row) - 1);
        figure.median[at] = scale * (row.*spread).median;
        figure.low[at] = scale * (row.*spread).p10;
        figure.high[at] = scale * (row.*spread).p90;
    }
    figure.mean = along(rows, number, mean);
    // NaN times the scale stays NaN, so the gaps survive.
    for (double& value : figure.mean) {
        value *= scale;
    }
    return figure;
}

// Adds two series in the same colour: the median as a solid line with its band, and the mean
// dashed. The figure is taken by value so that its vectors can be moved into the chart.
void addFigure(SvgChart& chart, const ReportSide& side, const char* colour, Figure figure,
               const std::string& what, const std::string& meanLabel) {
    // The text is split after the dash's bytes because a hex escape takes in all hex digits that
    // follow, and would swallow the 90.
    chart.add({side.labelled(what + ": median, 10\xe2\x80\x93"
                                    "90 % band"),
               colour, std::move(figure.median), SvgChart::Style::Line, std::move(figure.low),
               std::move(figure.high)});
    chart.add({side.labelled(what + ": " + meanLabel), colour, std::move(figure.mean),
               SvgChart::Style::Dashed});
}

// The caption goes into the page as it stands, so it must already be valid HTML; the callers pass
// fixed texts.
void figure(std::ostream& out, const SvgChart& chart, const std::string& caption) {
    out << "<figure>\n" << chart.svg() << "<figcaption>" << caption << "</figcaption>\n</figure>\n";
}

void funnel(std::span<const ReportSide> sides, std::ostream& out) {
    SvgChart chart("How far the campaigns got: share that reached each level", "per cent", 100);
    for (size_t i = 0; i < sides.size(); ++i) {
        // The row type is spelled out because a lambda turns into the function pointer that along
        // expects only when the template argument need not be deduced from it.
        auto reached = along<LevelStats>(sides[i].report->levels, levelNumber,
                                         [](const LevelStats& l) { return 100 * l.reachedShare; });
        chart.add({sides[i].labelled("campaigns that reached the level, %"), palette(i).main,
                   std::move(reached)});
    }
    figure(out, chart,
           "Of all campaigns, the share that raced a level at least once. A step down is where "
           "campaigns gave up or stalled.");
}

void difficulty(std::span<const ReportSide> sides, std::ostream& out) {
    SvgChart chart("Difficulty curve: races won, in per cent", "per cent", 100);
    for (size_t i = 0; i < sides.size(); ++i) {
        // Here the lambda returns the plain share and figureOf multiplies by 100, so that the
        // band, which comes from the spread, is scaled with it.
        addFigure(chart, sides[i], palette(i).main,
                  figureOf<LevelStats>(
                      sides[i].report->levels, levelNumber,
                      [](const LevelStats& l) { return l.winRate; }, &LevelStats::winRateSpread,
                      100),
                  "win rate %", "over all races");
    }
    figure(out, chart,
           "Each campaign's share of won races on a level: the solid line is the median "
           "campaign, the band holds the middle 80 % of the campaigns (10th to 90th "
           "percentile), the dashed line counts all races on the level together, replays "
           "included.");
}

// Stacked bars of the best stars each campaign ended with, side by side per configuration.
void stars(std::span<const ReportSide> sides, std::ostream& out) {
    SvgChart chart("Best stars per level, share of the campaigns that reached it", "per cent", 100);
    for (size_t i = 0; i < sides.size(); ++i) {
        const auto& levels = sides[i].report->levels;
        // The height at which the next bar segment starts: 0 for each level with a row, NaN for
        // the others.
        std::vector<double> base =
            along<LevelStats>(levels, levelNumber, [](const LevelStats&) { return 0.0; });
        // Each pass stacks one star count on those before it. With 10 campaigns on a level ending
        // with 2, 3, 4 and 1 of them at none to three stars, the segments are 20, 30, 40 and 10
        // high and start at 0, 20, 50 and 90.
        for (size_t stars = 0; stars < 4; ++stars) {
            std::vector<double> share(base.size(), kMissing);
            for (const LevelStats& l : levels) {
                const size_t at = static_cast<size_t>(l.level - 1);
                // A level that no campaign reached gets 0 instead of a division by zero; 100.0
                // comes first so that the division is not done in whole numbers.
                share[at] = l.runsReached ? 100.0 * l.bestStarsRuns[stars] / l.runsReached : 0;
            }
            const std::string what =
                stars ? std::to_string(stars) + " \xe2\x98\x85" : std::string("not won");
            SvgChart::Series series{sides[i].labelled(what), palette(i).stars[stars], share,
                                    SvgChart::Style::Bars};
            // Copied before the loop below raises base for the next segment.
            series.base = base;
            // The slot places this side's bars next to those of the others, not on top of them.
            series.slot = static_cast<int>(i);
            series.slots = static_cast<int>(sides.size());
            chart.add(std::move(series));
            for (size_t at = 0; at < base.size(); ++at) {
                base[at] += std::isnan(share[at]) ? 0 : share[at];
            }
        }
    }
    figure(out, chart,
           "Each bar splits the campaigns that raced a level by the best stars they ended with; "
           "\"not won\" are those that never won it.");
}

// Goes over the sides twice: first to collect crashes and campaigns given up and find the largest
// value of either, then to draw them. Both share one axis, so the top must cover both.
void trouble(std::span<const ReportSide> sides, std::ostream& out) {
    std::vector<Figure> crashes;
    std::vector<std::vector<double>> gaveUp;
    double top = 0;
    for (const ReportSide& side : sides) {
        crashes.push_back(figureOf<LevelStats>(
            side.report->levels, levelNumber, [](const LevelStats& l) { return l.crashesPerRace; },
            &LevelStats::crashesSpread, 1));
        gaveUp.push_back(along<LevelStats>(side.report->levels, levelNumber,
                                           [](const LevelStats& l) { return double(l.gaveUp); }));
        top = std::max({top, crashes.back().top(), largest(gaveUp.back())});
    }
    SvgChart chart("Crashes per race and campaigns given up", "count", top);
    for (size_t i = 0; i < sides.size(); ++i) {
        // The values can be moved out here because the top was already taken from them in the
        // first pass.
        SvgChart::Series bars{sides[i].labelled("campaigns given up"), palette(i).gaveUp,
                              std::move(gaveUp[i]), SvgChart::Style::Bars};
        bars.slot = static_cast<int>(i);
        bars.slots = static_cast<int>(sides.size());
        chart.add(std::move(bars));
        addFigure(chart, sides[i], palette(i).main, std::move(crashes[i]), "crashes per race",
                  "over all races");
    }
    figure(out, chart,
           "Crashes per race on a level (a crash costs a life): each campaign's own rate as "
           "median and band, all races together dashed; bars count the campaigns that gave up "
           "there (a thin bar on the zero line: none).");
}

// Puts crystals owned and the next car's price on one axis, with a top that covers both on all
// sides, so that the two lines can be compared by height. The price takes the side's main colour
// and the owned crystals its second.
void economy(std::span<const ReportSide> sides, std::ostream& out) {
    std::vector<Figure> owned, price;
    double top = 0;
    for (const ReportSide& side : sides) {
        owned.push_back(figureOf<LevelStats>(
            side.report->levels, levelNumber,
            [](const LevelStats& l) { return l.ownedAfterFirstWin; }, &LevelStats::ownedSpread, 1));
        price.push_back(figureOf<LevelStats>(
            side.report->levels, levelNumber, [](const LevelStats& l) { return l.nextCarPrice; },
            &LevelStats::priceSpread, 1));
        top = std::max({top, owned.back().top(), price.back().top()});
    }
    SvgChart chart("Economy: the scarcest colour owned against the next car's price in it",
                   "crystals of one colour", top);
    for (size_t i = 0; i < sides.size(); ++i) {
        addFigure(chart, sides[i], palette(i).second, std::move(owned[i]), "owned, scarcest colour",
                  "mean");
        addFigure(chart, sides[i], palette(i).main, std::move(price[i]), "next car's price",
                  "mean");
    }
    figure(out, chart,
           "Crystals of the colour a campaign had least of, right after a level's first win, "
           "against the next car's price in each colour (a car costs the same number of every "
           "colour, so the scarcest colour decides). Where the owned line stays below the price "
           "for long, players wait for their next car; a sudden drop is a purchase.");
}

// The top is taken over all sides before drawing, so a configuration that pays more still fits the
// axis.
void earned(std::span<const ReportSide> sides, std::ostream& out) {
    std::vector<Figure> crystals;
    double top = 0;
    for (const ReportSide& side : sides) {
        crystals.push_back(figureOf<LevelStats>(
            side.report->levels, levelNumber, [](const LevelStats& l) { return l.crystalsPerWin; },
            &LevelStats::crystalsSpread, 1));
        top = std::max(top, crystals.back().top());
    }
    SvgChart chart("Crystals collected in a won race, all colours together", "crystals", top);
    for (size_t i = 0; i < sides.size(); ++i) {
        addFigure(chart, sides[i], palette(i).main, std::move(crystals[i]), "crystals per won race",
                  "mean");
    }
    figure(out, chart,
           "What a won race pays, all five colours counted together (each campaign's mean over "
           "its won races on the level).");
}

// The races and the minutes of racing from one car purchase to the next.
void purchases(std::span<const ReportSide> sides, std::ostream& out) {
    // What differs between the two purchase charts. The mean and the spread must point at the same
    // figure, since they are drawn together; the unit also serves as the name of the series.
    struct Measure {
        const char* title;
        const char* unit;
        double (*mean)(const CarStats&);
        Spread CarStats::*spread;
    };
    const Measure measures[] = {
        {"Minutes of racing since the previous car", "minutes",
         [](const CarStats& c) { return c.minutesBetween; }, &CarStats::minutesBetweenSpread},
        {"Races since the previous car", "races", [](const CarStats& c) { return c.racesBetween; },
         &CarStats::racesBetweenSpread},
    };
    for (const Measure& measure : measures) {
        std::vector<Figure> figures;
        double top = 0;
        for (const ReportSide& side : sides) {
            figures.push_back(
                figureOf<CarStats>(side.report->cars, carNumber, measure.mean, measure.spread, 1));
            top = std::max(top, figures.back().top());
        }
        // The axis title is given here because these charts run over cars, while the others run
        // over levels.
        SvgChart chart(std::string(measure.title) + ", per car bought", measure.unit, top,
                       "Car, numbered as in the garage");
        for (size_t i = 0; i < sides.size(); ++i) {
            addFigure(chart, sides[i], palette(i).main, std::move(figures[i]), measure.unit,
                      "mean");
        }
        figure(out, chart,
               "From the campaign's previous purchase (for its first, from its start) to this "
               "car's, over the campaigns that bought it.");
    }
}

} // namespace

// The order of the calls is the order on the page; the star and trouble charts belong under the
// difficulty heading. Each side's report must outlive the call, as the charts read it through a
// pointer.
void ReportCharts::write(std::span<const ReportSide> sides, std::ostream& out) {
    out << "<h2>How far the campaigns got</h2>\n";
    funnel(sides, out);
    out << "<h2>Difficulty curve</h2>\n";
    difficulty(sides, out);
    stars(sides, out);
    trouble(sides, out);
    out << "<h2>Economy</h2>\n";
    economy(sides, out);
    earned(sides, out);
    out << "<h2>Time between car purchases</h2>\n";
    purchases(sides, out);
}

} // namespace app::balance
