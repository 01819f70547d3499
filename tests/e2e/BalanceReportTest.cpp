// The balancing report: its numbers are those of the campaigns it was built from, its
// files carry the same numbers, the same campaigns give the same bytes, and the page is
// well-formed HTML that needs nothing from the network.
#include "app/balance/BalanceReport.h"
#include "app/autopilot/AutopilotProfile.h"
#include "app/autopilot/CampaignRecord.h"
#include "app/balance/CampaignPool.h"
#include "app/balance/ReportFiles.h"
#include "app/balance/ReportHtml.h"
#include "tests/e2e/HandMadeRace.h"
#include "tests/e2e/PlayedCampaign.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using app::autopilot::AutopilotProfile;
using app::autopilot::CampaignRecord;
using app::autopilot::RaceResult;
using app::autopilot::Stop;

namespace {

using namespace app::balance;

// The frames are counted at 60 a second: the tests below expect 1800 frames to be 30 seconds.
RaceResult race(int level, bool win, int stars, int crystals, long frames, int crashes) {
    return e2e::handMadeRace(level, win, stars, crystals, frames, crashes);
}

// Two small campaigns written by hand: the first loses level 2 once and then gives up on
// level 3; the second wins both levels and replays level 1.
std::vector<CampaignRecord> handMade() {
    CampaignRecord first;
    first.seed = 1;
    first.races = {race(1, true, 1, 10, 600, 0), race(2, false, 0, 3, 300, 1),
                   race(2, true, 1, 20, 1200, 0), race(3, false, 0, 1, 60, 1)};
    // The first number is the car. Car 1 is bought by both campaigns and car 2 only by the second,
    // so the report has two cars with different numbers of buyers.
    first.purchases = {{1, 1, 1}};
    first.stop = Stop::GaveUp;
    first.stopLevel = 3;
    CampaignRecord second;
    second.seed = 2;
    second.races = {race(1, true, 1, 30, 1800, 0), race(2, true, 2, 40, 2400, 1),
                    race(1, true, 3, 50, 3000, 0)};
    second.purchases = {{1, 0, 0}, {2, 2, 2}};
    // The only training in the two campaigns, which makes 0.5 per run.
    second.trainings = {{2, 3, 2}};
    second.stop = Stop::Done;
    second.stopLevel = 1;
    return {first, second};
}

TEST(BalanceReportTest, HandMadeCampaignsAddUpLevelByLevel) {
    const BalanceReport report = BalanceReport::build("casual", 9, handMade());
    EXPECT_EQ(report.runs, 2);
    EXPECT_EQ(report.finished, 1);
    EXPECT_EQ(report.gaveUp, 1);
    // The campaigns have 4 and 3 races, so 7 / 2 = 3.5. The first loses twice and the second
    // never, so there is 1 loss per run.
    EXPECT_DOUBLE_EQ(report.racesPerRun, 3.5);
    EXPECT_DOUBLE_EQ(report.lossesPerRun, 1.0);
    EXPECT_DOUBLE_EQ(report.trainingsPerRun, 0.5);
    ASSERT_EQ(report.levels.size(), 3u);

    const LevelStats& one = report.levels[0];
    EXPECT_EQ(one.races, 3);
    EXPECT_EQ(one.wins, 3);
    EXPECT_EQ(one.runsReached, 2);
    EXPECT_EQ(one.runsWon, 2);
    EXPECT_DOUBLE_EQ(one.winRate, 1.0);
    // Both campaigns win level 1 at the first try. The second campaign's replay comes after its
    // first win and does not count as an attempt.
    EXPECT_DOUBLE_EQ(one.attemptsToWin, 1.0);
    EXPECT_DOUBLE_EQ(one.bestStars, 2.0); // 1 and, after the replay, 3
    // The replay does count here: (10 + 30 + 50) / 3 = 30 crystals, and (600 + 1800 + 3000) / 3 =
    // 1800 frames, or 30 seconds.
    EXPECT_DOUBLE_EQ(one.crystalsPerWin, 30.0);
    EXPECT_DOUBLE_EQ(one.secondsPerWin, 30.0);
    // This and the next value are not passed to race(); they come from handMadeRace() and have to
    // follow it when it changes.
    EXPECT_DOUBLE_EQ(one.ownedAfterFirstWin, 4.0);
    EXPECT_DOUBLE_EQ(one.nextCarPrice, 5.0);

    const LevelStats& two = report.levels[1];
    EXPECT_EQ(two.races, 3);
    EXPECT_EQ(two.wins, 2);
    EXPECT_DOUBLE_EQ(two.winRate, 2.0 / 3.0);
    // The first campaign needs two tries and the second one, so (2 + 1) / 2 = 1.5. Crashes are
    // averaged over all three races, lost ones included: (1 + 0 + 1) / 3.
    EXPECT_DOUBLE_EQ(two.attemptsToWin, 1.5);
    EXPECT_DOUBLE_EQ(two.crashesPerRace, 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(two.bestStars, 1.5);

    const LevelStats& three = report.levels[2];
    EXPECT_EQ(three.gaveUp, 1);
    EXPECT_EQ(three.runsWon, 0);
    // Nobody won level 3, so there is nothing to average. The report marks this with NaN, which
    // keeps it apart from a true 0.
    EXPECT_TRUE(std::isnan(three.crystalsPerWin));
    EXPECT_TRUE(std::isnan(three.attemptsToWin));

    ASSERT_EQ(report.cars.size(), 2u);
    EXPECT_EQ(report.cars[0].car, 1);
    EXPECT_EQ(report.cars[0].runsBought, 2);
    // Car 1 was bought after 1 race in one campaign and before any race in the other: (1 + 0) / 2
    // = 0.5. Campaigns that never buy a car do not enter its averages, so car 2 keeps the 2.0 of
    // its one buyer.
    EXPECT_DOUBLE_EQ(report.cars[0].racesBefore, 0.5);
    EXPECT_EQ(report.cars[1].runsBought, 1);
    EXPECT_DOUBLE_EQ(report.cars[1].levelsWon, 2.0);
}

// Plays real campaigns and works the report's figures out again from the raw races, so the
// expected values follow the game when its balance changes.
TEST(BalanceReportTest, PlayedCampaignsMatchTheReportFieldByField) {
    AutopilotProfile profile = *AutopilotProfile::named("novice");
    std::vector<CampaignRecord> records;
    for (size_t i = 0; i < 2; ++i) {
        records.push_back(e2e::playCampaign(profile, CampaignPool::seedOf(4, i), 8).record);
    }
    const BalanceReport report = BalanceReport::build("novice", 4, records);
    std::map<int, std::vector<RaceResult>> byLevel;
    long frames = 0;
    for (const CampaignRecord& record : records) {
        for (const RaceResult& r : record.races) {
            byLevel[r.level].push_back(r);
            frames += r.frames;
        }
    }
    // Both campaigns have to use up their limit of 8 races; one that stopped early would lower
    // this mean.
    EXPECT_DOUBLE_EQ(report.racesPerRun, 8.0);
    // Frames to seconds, to minutes, then over the 2 campaigns. The tolerance allows for the
    // divisions being rounded in another order.
    EXPECT_NEAR(report.racingMinutesPerRun, static_cast<double>(frames) / 60.0 / 60.0 / 2, 1e-9);
    // Checked before the loop, because byLevel[...] would quietly add an empty entry for a level
    // that was never raced.
    ASSERT_EQ(report.levels.size(), byLevel.size());
    for (const LevelStats& level : report.levels) {
        const auto& races = byLevel[level.level];
        int wins = 0, crystals = 0, crashes = 0;
        long wonFrames = 0;
        for (const RaceResult& r : races) {
            // Crystals and frames count only in races that were won, while crashes count in all of
            // them, matching the per-win and per-race figures.
            wins += r.win ? 1 : 0;
            crystals += r.win ? r.crystals : 0;
            wonFrames += r.win ? r.frames : 0;
            crashes += r.crashes;
        }
        EXPECT_EQ(level.races, static_cast<int>(races.size())) << level.level;
        EXPECT_EQ(level.wins, wins) << level.level;
        EXPECT_DOUBLE_EQ(level.winRate, static_cast<double>(wins) / races.size());
        EXPECT_DOUBLE_EQ(level.crashesPerRace, static_cast<double>(crashes) / races.size());
        // A level without a win has no per-win figures, and dividing by 0 here would give nothing
        // to compare.
        if (wins > 0) {
            EXPECT_DOUBLE_EQ(level.crystalsPerWin, static_cast<double>(crystals) / wins);
            EXPECT_DOUBLE_EQ(level.secondsPerWin, static_cast<double>(wonFrames) / 60.0 / wins);
        }
        // A NaN in a spread would fail too, since comparisons with NaN are false.
        for (const Spread& spread : {level.winRateSpread, level.crashesSpread}) {
            EXPECT_LE(spread.p10, spread.median) << level.level;
            EXPECT_LE(spread.median, spread.p90) << level.level;
        }
    }
}

TEST(BalanceReportTest, TheFilesCarryTheReportsNumbers) {
    const BalanceReport report = BalanceReport::build("casual", 9, handMade());
    std::ostringstream json;
    ReportFiles::json(report, json);
    const nlohmann::json parsed = nlohmann::json::parse(json.str());
    EXPECT_EQ(parsed["profile"], "casual");
    EXPECT_EQ(parsed["seed"], 9);
    EXPECT_EQ(parsed["runs"], 2);
    EXPECT_EQ(parsed["gave_up"], 1);
    ASSERT_EQ(parsed["levels"].size(), 3u);
    EXPECT_EQ(parsed["levels"][1]["races"], 3);
    // The tolerance leaves room for a rate written with three decimals, such as 0.667.
    EXPECT_NEAR(parsed["levels"][1]["win_rate"].get<double>(), 2.0 / 3.0, 1e-3);
    // JSON cannot express NaN, so a figure without data is written as null.
    EXPECT_TRUE(parsed["levels"][2]["crystals_per_win"].is_null());
    EXPECT_EQ(parsed["cars"][0]["runs_bought"], 2);

    std::ostringstream csv;
    ReportFiles::levelsCsv(report, csv);
    std::istringstream lines(csv.str());
    std::string header, row;
    std::getline(lines, header);
    EXPECT_EQ(header.rfind("level,runs_reached,runs_won,races,wins,win_rate", 0), 0u);
    // Read twice to pass over the row of level 1 and end on that of level 2.
    std::getline(lines, row);
    std::getline(lines, row);
    // Level 2 was reached and won by 2 campaigns in 3 races with 2 wins, a rate of 0.667 and 1.50
    // attempts to win.
    EXPECT_EQ(row.rfind("2,2,2,3,2,0.667,1.50,", 0), 0u) << row;
}

std::string html(const BalanceReport& report) {
    std::ostringstream out;
    ReportHtml::write(report, out);
    return out.str();
}

TEST(BalanceReportTest, ThePageIsTheSameForTheSameCampaignsAndEscapesItsTexts) {
    BalanceReport report = BalanceReport::build("casual", 9, handMade());
    EXPECT_EQ(html(report), html(BalanceReport::build("casual", 9, handMade())));
    // Set after building, with all five characters that HTML needs escaped. The page must not use
    // a plain <b> of its own, or the next check fails.
    report.profile = "<b>\"mine\" & 'yours'</b>";
    const std::string page = html(report);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;&quot;mine&quot; &amp; &#39;yours&#39;&lt;/b&gt;"),
              std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // Nothing to load: the only address is the SVG namespace.
    size_t at = 0;
    // Visits each "http" in the page; 26 is the length of the namespace address. Stepping on by
    // one after a match keeps the loop from finding the same place forever.
    while ((at = page.find("http", at)) != std::string::npos) {
        EXPECT_EQ(page.compare(at, 26, "http://www.w3.org/2000/svg"), 0) << page.substr(at, 40);
        ++at;
    }
    EXPECT_NE(page.find("<svg"), std::string::npos);
}

// Python's HTML parser, checking that every element is closed in order, nothing is left
// open, and there is no script and nothing loaded from elsewhere.
constexpr const char* kHtmlChecker = R"(
import sys
from html.parser import HTMLParser

VOID = {"meta", "br", "img", "input", "link", "hr", "col", "area", "base", "wbr"}

class Checker(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.errors = [], []

    def handle_starttag(self, tag, attrs):
        if tag == "script":
            self.errors.append("script element")
        for name, value in attrs:
            if name in ("src", "href") and value and not value.startswith("#"):
                self.errors.append(tag + " loads " + value)
        if tag not in VOID:
            self.stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        pass

    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag:
            self.errors.append("</%s> at %s closes %s" % (tag, self.getpos(), self.stack[-1:]))
        else:
            self.stack.pop()

text = open(sys.argv[1], encoding="utf-8").read()
checker = Checker()
if not text.startswith("<!DOCTYPE html>"):
    checker.errors.append("no doctype")
checker.feed(text)
checker.close()
checker.errors += ["<%s> never closed" % tag for tag in checker.stack]
if checker.errors:
    print("\n".join(checker.errors), file=sys.stderr)
sys.exit(1 if checker.errors else 0)
)";

// The checker exits with 1 on any error, which std::system reports as a non-zero status. It
// ignores self-closed elements, so the shapes of an SVG may end in "/>".
TEST(BalanceReportTest, ThePageIsWellFormedHtml) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no python3 to check the page with";
    }
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / "crystalroad-html";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "check_html.py") << kHtmlChecker;
    BalanceReport report = BalanceReport::build("casual", 9, handMade());
    report.profile = "<i>odd & \"quoted\"</i>";
    std::ofstream(dir / "page.html") << html(report);
    // Built from the second campaign alone, which never reaches level 3, so the comparison also
    // has to lay out a level that only one report has.
    const BalanceReport other = BalanceReport::build("casual", 9, {handMade()[1]});
    std::ofstream compared(dir / "compare.html");
    ReportHtml::compare({"<a> & b", &report}, {"other", &other}, compared);
    // Must be closed before the checker starts: the stream is still in scope, and its buffered end
    // might not be on disk yet.
    compared.close();
    for (const char* name : {"page.html", "compare.html"}) {
        const std::string command =
            "python3 '" + (dir / "check_html.py").string() + "' '" + (dir / name).string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
}

// Writes, reads and writes again, then compares the two texts. A field that write() leaves out
// would not be noticed.
TEST(BalanceReportTest, RecordsSurviveTheirTextForm) {
    for (const CampaignRecord& record : handMade()) {
        std::stringstream text;
        record.write(text);
        const auto read = CampaignRecord::read(text);
        ASSERT_TRUE(read);
        std::stringstream again;
        read->write(again);
        std::stringstream original;
        record.write(original);
        EXPECT_EQ(again.str(), original.str());
    }
    // In turn: empty text, a record without an end line, a level that is no number, a race after
    // the end line, and an unknown reason to stop.
    const char* broken[] = {"", "seed value=1\n",
                            "seed value=1\nrace level=x\nend reason=done level=1\n",
                            "seed value=1\nend reason=done level=1\nrace level=1\n",
                            "seed value=1\nend reason=maybe level=1\n"};
    for (const char* text : broken) {
        std::istringstream in(text);
        EXPECT_FALSE(CampaignRecord::read(in)) << text;
    }
}

} // namespace
