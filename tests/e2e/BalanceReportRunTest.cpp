// The report from the command line: the executable plays the campaigns in processes of
// its own and writes the same page as the same campaigns played here, twice alike.
#include "app/autopilot/AutopilotProfile.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/CampaignPool.h"
#include "app/balance/ReportHtml.h"
#include "app/balance/ReportRun.h"
#include "tests/e2e/GameExecutable.h"
#include "tests/e2e/PlayedCampaign.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using app::autopilot::AutopilotProfile;
using app::autopilot::CampaignRecord;

namespace {

namespace fs = std::filesystem;
using namespace app::balance;

// These three numbers reach the executable as command-line text in report() and the in-process
// replay as arguments, so both sides play the same campaigns. Changing one here changes both.
constexpr size_t kRuns = 2;
constexpr int kRaces = 3;
constexpr uint64_t kSeed = 8;

using e2e::gameExecutable;

// Reads in binary so that pages are compared byte for byte. A file that cannot be opened gives an
// empty string, not an error, so existence has to be checked separately.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Empties the folder of this name before the run, so a page left by an earlier run cannot pass for
// a new one. A failed command is recorded, but the path is still returned and the test goes on.
fs::path report(const std::string& name) {
    const fs::path dir = fs::path(testing::TempDir()) / "crystalroad-report-run" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path page = dir / "balance.html";
    const std::string command = "'" + gameExecutable().string() + "' --headless --report '" +
                                page.string() + "' --runs " + std::to_string(kRuns) + " --races " +
                                std::to_string(kRaces) + " --autopilot=casual --seed " +
                                std::to_string(kSeed) + " > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return page;
}

TEST(BalanceReportRunTest, TheExecutableWritesThePageOfTheCampaignsItPlayed) {
    if (!fs::exists(gameExecutable())) {
        GTEST_SKIP() << "no game executable at " << gameExecutable();
    }
    const fs::path page = report("first");
    // "-cars.csv" is not an extension, so the old one is stripped and the ending appended:
    // balance.html becomes balance, then balance-cars.csv.
    for (const char* ending : {".html", ".csv", "-cars.csv", ".json"}) {
        fs::path file = page;
        file.replace_extension();
        file += ending;
        EXPECT_TRUE(fs::exists(file)) << file;
    }
    std::vector<CampaignRecord> records;
    // Record i must be played with the seed derived for index i, and with the same profile that
    // report() names on the command line, or the pages differ.
    for (size_t i = 0; i < kRuns; ++i) {
        records.push_back(e2e::playCampaign(*AutopilotProfile::named("casual"),
                                            CampaignPool::seedOf(kSeed, i), kRaces)
                              .record);
    }
    std::ostringstream here;
    ReportHtml::write(BalanceReport::build("casual", kSeed, records), here);
    EXPECT_EQ(contents(page), here.str());

    // The second run writes to another folder, so equal bytes also show that the output path does
    // not leak into the page or the JSON.
    const fs::path again = report("again");
    EXPECT_EQ(contents(again), contents(page));
    fs::path json = again;
    json.replace_extension(".json");
    fs::path firstJson = page;
    firstJson.replace_extension(".json");
    EXPECT_EQ(contents(json), contents(firstJson));
}

TEST(BalanceReportRunTest, AReportThatCannotBeWrittenFailsTheRun) {
    if (!fs::exists(gameExecutable())) {
        GTEST_SKIP() << "no game executable at " << gameExecutable();
    }
    // Removing the parent folder is what makes the page unwritable.
    const fs::path page = fs::path(testing::TempDir()) / "crystalroad-no-such-dir" / "r.html";
    fs::remove_all(page.parent_path());
    const std::string command = "'" + gameExecutable().string() + "' --headless --report '" +
                                page.string() + "' --runs 1 --races 1 --seed 1 > /dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists(page));
}

TEST(BalanceReportRunTest, DerivedSeedsDifferFromEachOtherAndRepeat) {
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(CampaignPool::seedOf(kSeed, i), CampaignPool::seedOf(kSeed, i));
        // Starting at i + 1 compares each pair once and never a seed with itself.
        for (size_t j = i + 1; j < 5; ++j) {
            EXPECT_NE(CampaignPool::seedOf(kSeed, i), CampaignPool::seedOf(kSeed, j));
        }
    }
    EXPECT_NE(CampaignPool::seedOf(kSeed + 1, 0), CampaignPool::seedOf(kSeed, 0));
}

} // namespace
