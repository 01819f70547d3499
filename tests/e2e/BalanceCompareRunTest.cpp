// Two configurations on one page from the command line: the executable plays the same
// campaigns under each tuning file and writes the comparison with both configurations'
// own reports beside it; the designed numbers give the untuned report's very bytes.
#include "tests/e2e/GameExecutable.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using e2e::gameExecutable;
using testing_support::readBytes;

// Runs the game executable through the shell and compares the files and error text it leaves
// behind. SetUp lets the executable write its designed tuning, then derives a second file with
// longer levels; the tests combine both through the argument builders report and compare. The
// working folder must exist before the first run, because run redirects the error output into it
// and reads it back into m_err.
class BalanceCompareRunTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(gameExecutable())) {
            // The skip returns from SetUp at once, and the test body is not run either.
            GTEST_SKIP() << "no game executable at " << gameExecutable();
        }
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::path(testing::TempDir()) / "crystalroad-compare-run" / test->name();
        // Leftovers of an earlier run would otherwise satisfy or break the checks on which files
        // exist.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        ASSERT_EQ(run("--tuning-defaults '" + (m_dir / "designed.json").string() + "'"), 0);
        nlohmann::json longer = nlohmann::json::parse(readBytes(m_dir / "designed.json"));
        // Three races can reach level 3 at most, so tripling the first three lengths covers
        // whatever a campaign of the report plays.
        for (int level = 0; level < 3; ++level) {
            longer["levels"][level]["length"] = 3 * longer["levels"][level]["length"].get<double>();
        }
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a run reads it.
        std::ofstream(m_dir / "longer.json") << longer.dump(2);
    }

    // The exit code; what the run wrote to its error output goes to m_err.
    int run(const std::string& arguments) {
        const fs::path err = m_dir / "err.txt";
        const std::string command = "'" + gameExecutable().string() + "' --headless " + arguments +
                                    " > /dev/null 2> '" + err.string() + "'";
        const int status = std::system(command.c_str());
        m_err = readBytes(err);
        // std::system returns a wait status, not the exit code itself; -1 stands for a command
        // that did not exit normally and so counts as a failure in both tests.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The fixed seed, player and counts make the runs comparable: only the page name and the added
    // arguments differ.
    std::string report(const std::string& page, const std::string& more) {
        return "--report '" + (m_dir / page).string() +
               "' --runs 2 --races 3 --autopilot=casual --seed 5 " + more;
    }

    std::string compare(const std::string& first, const std::string& second) {
        return "--compare '" + (m_dir / first).string() + "' '" + (m_dir / second).string() + "'";
    }

    fs::path m_dir;
    std::string m_err;
};

TEST_F(BalanceCompareRunTest, WritesBothConfigurationsAndTheirOwnReports) {
    ASSERT_EQ(run(report("both.html", compare("designed.json", "longer.json"))), 0) << m_err;
    ASSERT_EQ(run(report("plain.html", "")), 0) << m_err;
    const std::string page = readBytes(m_dir / "both.html");
    for (const char* text : {"designed against longer", "designed: win rate %: median",
                             "longer: win rate %: median", "What changed"}) {
        EXPECT_NE(page.find(text), std::string::npos) << text;
    }
    for (const char* ending : {".csv", "-cars.csv"}) { // the designed numbers, as without tuning
        // The first configuration's files carry "-a" and the second's "-b", so both-a.csv is held
        // against plain.csv byte for byte.
        EXPECT_EQ(readBytes(m_dir / ("both-a" + std::string(ending))),
                  readBytes(m_dir / ("plain" + std::string(ending))))
            << ending;
    }
    // Guards against a tuning file that is accepted but has no effect on the campaigns.
    EXPECT_NE(readBytes(m_dir / "both-b.csv"), readBytes(m_dir / "plain.csv"));
    const auto json = nlohmann::json::parse(readBytes(m_dir / "both-b.json"));
    EXPECT_EQ(json["tuning"], "longer.json");
    ASSERT_EQ(run(report("again.html", compare("designed.json", "longer.json"))), 0) << m_err;
    EXPECT_EQ(readBytes(m_dir / "again.html"), page);
}

TEST_F(BalanceCompareRunTest, RefusesWhatItCannotCompareBeforeAnyCampaign) {
    // Valid JSON with a text where a number belongs, so the refusal has to come from checking the
    // value, not from parsing.
    std::ofstream(m_dir / "odd.json") << R"({"levels": [{"length": "long"}]})";
    struct Case {
        std::string arguments;
        std::string says;
    };
    const Case cases[] = {
        {compare("designed.json", "longer.json"), "--report"},
        {report("x.html", compare("designed.json", "odd.json")), "length"},
        {report("x.html", compare("designed.json", "missing.json")), "missing.json"},
        {report("x.html", "--compare '" + (m_dir / "longer.json").string() + "'"), "--compare"},
        {report("x.html", compare("designed.json", "longer.json") + " --tuning '" +
                              (m_dir / "longer.json").string() + "'"),
         "--tuning"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(run(c.arguments), 0) << c.arguments;
        EXPECT_NE(m_err.find(c.says), std::string::npos) << c.arguments << "\n" << m_err;
        // The cases share the name x.html, so a page written by one of them would also fail those
        // that follow.
        EXPECT_FALSE(fs::exists(m_dir / "x.html")) << c.arguments;
    }
}

} // namespace
