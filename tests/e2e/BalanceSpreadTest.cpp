// The report's spreads and new figures: percentiles of known sets, each campaign's own
// value per level and per car, the best stars and the funnel adding up to the campaigns,
// cars called by the garage's numbers, a visible zero line, and a comparison page that
// holds both configurations.
#include "app/autopilot/CampaignRecord.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/ReportDifferences.h"
#include "app/balance/ReportFiles.h"
#include "app/balance/ReportHtml.h"
#include "app/balance/Spread.h"
#include "app/balance/SvgChart.h"
#include "game/garage/CE_CarLabel.h"
#include "tests/e2e/HandMadeRace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

using app::autopilot::CampaignRecord;
using app::autopilot::RaceResult;
using app::autopilot::Stop;

namespace {

using namespace app::balance;

RaceResult race(int level, bool win, int stars, int crystals, long frames) {
    return e2e::handMadeRace(level, win, stars, crystals, frames, win ? 0 : 1);
}

// Five campaigns on two levels: campaign i loses level 1 i times, then the first four win
// it with i % 3 + 1 stars and win level 2 at once, buying a car after each win; the last
// gives up.
std::vector<CampaignRecord> ladder() {
    std::vector<CampaignRecord> records;
    for (int i = 0; i < 5; ++i) {
        CampaignRecord record;
        record.seed = static_cast<uint64_t>(i);
        for (int lost = 0; lost < i; ++lost) {
            record.races.push_back(race(1, false, 0, 0, 600));
        }
        const bool won = i < 4;
        if (won) {
            record.races.push_back(race(1, true, i % 3 + 1, 10 * (i + 1), 1200));
            record.races.push_back(race(2, true, 1, 20, 1800));
            record.purchases = {{1, i + 1, 1}, {2, i + 2, 2}};
        }
        record.stop = won ? Stop::Done : Stop::GaveUp;
        record.stopLevel = won ? 2 : 1;
        records.push_back(record);
    }
    return records;
}

TEST(BalanceSpreadTest, PercentilesOfKnownSets) {
    struct Case {
        std::vector<float> values;
        double p10, median, p90;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1.9, 5.5, 9.1},
        {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 1.9, 5.5, 9.1},
        {{0, 1}, 0.1, 0.5, 0.9},
        {{3}, 3, 3, 3},
        {{0, 0, 0, 100}, 0, 0, 70},
    };
    for (Case c : cases) {
        const Spread spread = Spread::of(c.values);
        EXPECT_NEAR(spread.p10, c.p10, 1e-6);
        EXPECT_NEAR(spread.median, c.median, 1e-6);
        EXPECT_NEAR(spread.p90, c.p90, 1e-6);
    }
    std::vector<float> none;
    EXPECT_TRUE(std::isnan(Spread::of(none).median));
}

TEST(BalanceSpreadTest, EachCampaignsOwnValuePerLevelMakesTheSpread) {
    const BalanceReport report = BalanceReport::build("casual", 3, ladder());
    ASSERT_EQ(report.levels.size(), 2u);
    const LevelStats& one = report.levels[0];
    // The campaigns' win rates on level 1, sorted: 0, 1/4, 1/3, 1/2, 1.
    EXPECT_NEAR(one.winRateSpread.median, 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(one.winRateSpread.p10, 0.1, 1e-6);
    EXPECT_NEAR(one.winRateSpread.p90, 0.8, 1e-6);
    // Crystals per won race, over the four campaigns that won it: 10, 20, 30, 40.
    EXPECT_NEAR(one.crystalsSpread.median, 25, 1e-6);
    EXPECT_NEAR(one.crystalsSpread.p10, 13, 1e-6);
    for (const LevelStats& level : report.levels) {
        for (const Spread& spread : {level.winRateSpread, level.crashesSpread, level.crystalsSpread,
                                     level.ownedSpread, level.priceSpread}) {
            EXPECT_LE(spread.p10, spread.median) << level.level;
            EXPECT_LE(spread.median, spread.p90) << level.level;
        }
    }
}

TEST(BalanceSpreadTest, BestStarsAndTheFunnelAddUpToTheCampaigns) {
    const BalanceReport report = BalanceReport::build("casual", 3, ladder());
    const LevelStats& one = report.levels[0];
    EXPECT_EQ(one.runsReached, 5);
    EXPECT_DOUBLE_EQ(one.reachedShare, 1.0);
    EXPECT_EQ(one.bestStarsRuns, (std::array<int, 4>{1, 2, 1, 1}));
    const LevelStats& two = report.levels[1];
    EXPECT_DOUBLE_EQ(two.reachedShare, 4.0 / 5.0);
    for (const LevelStats& level : report.levels) {
        const auto& runs = level.bestStarsRuns;
        EXPECT_EQ(std::accumulate(runs.begin(), runs.end(), 0), level.runsReached);
        EXPECT_EQ(level.runsReached - runs[0], level.runsWon);
    }
}

TEST(BalanceSpreadTest, TimeBetweenPurchasesCountsFromThePreviousCar) {
    const BalanceReport report = BalanceReport::build("casual", 3, ladder());
    ASSERT_EQ(report.cars.size(), 2u);
    // Car id 1 after i + 1 races from the start (i = 0 to 3): i losses of 600 frames and a
    // win of 1200; car id 2 one race of 1800 frames later.
    EXPECT_NEAR(report.cars[0].racesBetweenSpread.median, 2.5, 1e-6);
    EXPECT_NEAR(report.cars[0].minutesBetween, (600.0 * 1.5 + 1200) / 3600, 1e-5);
    EXPECT_NEAR(report.cars[1].racesBetween, 1, 1e-6);
    EXPECT_NEAR(report.cars[1].minutesBetweenSpread.p90, 1800.0 / 3600, 1e-5);
}

TEST(BalanceSpreadTest, CarsCarryTheGaragesNumbers) {
    EXPECT_EQ(CE_CarLabel::f_Number(0), 1);
    EXPECT_EQ(CE_CarLabel::f_Text(14), "15");
    const BalanceReport report = BalanceReport::build("casual", 3, ladder());
    std::ostringstream csv;
    ReportFiles::carsCsv(report, csv);
    std::istringstream lines(csv.str());
    std::string header, first, second;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first.rfind("2,4,", 0), 0u) << first; // car id 1, bought by four campaigns
    EXPECT_EQ(second.rfind("3,4,", 0), 0u) << second;
}

TEST(BalanceSpreadTest, TheZeroLineStandsApartFromTheAxisAndZeroBarsShow) {
    SvgChart chart("Given up", "count", 0);
    chart.add({"given up", "#d62728", {0, 0, 0}, SvgChart::Style::Bars});
    const std::string svg = chart.svg();
    EXPECT_NE(svg.find("width=\"100%\""), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#777\""), std::string::npos); // the zero line
    EXPECT_NE(svg.find("stroke=\"#222\""), std::string::npos); // the axis below it
    size_t bars = 0;
    for (size_t at = 0; (at = svg.find("height=\"2.0\" fill=\"#d62728\"", at)) != std::string::npos;
         ++at) {
        ++bars;
    }
    EXPECT_EQ(bars, 3u);
}

TEST(BalanceSpreadTest, TheComparisonPageHoldsBothConfigurationsAndTheirDifferences) {
    const BalanceReport designed = BalanceReport::build("casual", 3, ladder());
    std::vector<CampaignRecord> harder = ladder();
    harder[0].races.insert(harder[0].races.begin() + 1, race(2, false, 0, 0, 900));
    const BalanceReport tuned = BalanceReport::build("casual", 3, harder);
    std::ostringstream out;
    ReportHtml::compare({"designed", &designed}, {"late traffic", &tuned}, out);
    const std::string page = out.str();
    for (const char* text : {"designed: win rate %: median", "late traffic: win rate %: median",
                             "designed: campaigns that reached", "late traffic: 1 \xe2\x98\x85",
                             "What changed", "<th>Configuration</th>"}) {
        EXPECT_NE(page.find(text), std::string::npos) << text;
    }
    EXPECT_LT(page.find("What changed"), page.find("<svg"));
    const auto moves = ReportDifferences::levelMoves(designed, tuned);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].level, 2);
    EXPECT_DOUBLE_EQ(moves[0].first, 1.0);
    EXPECT_DOUBLE_EQ(moves[0].second, 4.0 / 5.0);
}

} // namespace
