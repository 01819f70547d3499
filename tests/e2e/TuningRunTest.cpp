// A tuned game from the command line: it needs a data folder of its own, the defaults file
// plays exactly the designed game, and a report plays every campaign with the tuning.
#include "app/Options.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

using app::Options;

namespace {

namespace fs = std::filesystem;

// /proc/self/exe links to the running test program. The first parent_path drops its file name and
// the second its folder, so a test at /build/tests/e2e finds /build/crystalroad whatever the
// working directory is. This needs Linux.
fs::path gameExecutable() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "crystalroad";
}

// Binary mode keeps each byte as it is, which the byte-for-byte comparison relies on. A file that
// cannot be opened gives an empty string, not an error.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::path(testing::TempDir()) / "crystalroad-tuning-run" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The arguments go through the shell as they stand, so callers put paths in single quotes and may
// redirect the output. Zero means the game exited with 0; other values are a wait status, not a
// plain exit code.
int game(const std::string& arguments) {
    const std::string command = "'" + gameExecutable().string() + "' " + arguments;
    return std::system(command.c_str());
}

// The result holds the options, or an int when parsing ends with an exit code; err keeps what was
// printed to the error stream.
struct Parsed {
    std::variant<Options, int> result;
    std::string err;
};

// argv points into the strings of args, so args must not change once the loop has run. The
// program's name goes in first because parsing expects it at index 0.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "crystalroad");
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    std::ostringstream out, err;
    auto result = Options::parse(static_cast<int>(argv.size()), argv.data(), out, err);
    return {std::move(result), err.str()};
}

fs::path writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
    return path;
}

TEST(TuningRunTest, ATunedGameNeedsADataFolderOfItsOwnAndARefusedFileIsAnOptionError) {
    const fs::path dir = freshDir("options");
    const fs::path good = writeFile(dir / "good.json", R"({"cars": [{}, {"price": 1}]})");
    const fs::path bad = writeFile(dir / "bad.json", R"({"cars": [{}, {}, {}, {"price": -4}]})");
    // The code for an option error is taken from an option that is known to be refused, so the
    // test does not repeat the number itself.
    const int optionError = std::get<int>(parse({"--runs", "0"}).result);

    // The tuning file is a good one here, so the missing data folder is the only reason to refuse.
    // The next case turns this round: the folder is given and the file is bad.
    const Parsed alone = parse({"--headless", "--tuning", good.string()});
    ASSERT_TRUE(std::holds_alternative<int>(alone.result));
    EXPECT_EQ(std::get<int>(alone.result), optionError);
    EXPECT_NE(alone.err.find("--tuning: needs --data-dir"), std::string::npos) << alone.err;

    const Parsed refused = parse({"--tuning", bad.string(), "--data-dir", dir.string()});
    ASSERT_TRUE(std::holds_alternative<int>(refused.result));
    EXPECT_EQ(std::get<int>(refused.result), optionError);
    EXPECT_NE(refused.err.find("tuning: cars[3].price: must be a whole number from 0 to 100000"),
              std::string::npos)
        << refused.err;

    // Either a data folder or a report is enough for a tuned game to be accepted.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--tuning", good.string(), "--data-dir", dir.string()},
          std::vector<std::string>{"--tuning", good.string(), "--report", "r.html"}}) {
        const Parsed taken = parse(args);
        ASSERT_TRUE(std::holds_alternative<Options>(taken.result)) << taken.err;
        const Options& options = std::get<Options>(taken.result);
        EXPECT_EQ(options.tuning, fs::absolute(good));
        ASSERT_TRUE(options.balance);
        // The empty first object skips car 0, so the price of 1 belongs to car 1.
        EXPECT_EQ(options.balance->mm_cars[1].m_price, 1);
    }
    EXPECT_FALSE(std::get<Options>(parse({}).result).balance);
}

TEST(TuningRunTest, TheDefaultsFilePlaysTheDesignedGameByteForByte) {
    if (!fs::exists(gameExecutable())) {
        GTEST_SKIP() << "no game executable at " << gameExecutable();
    }
    const fs::path dir = freshDir("defaults");
    const fs::path defaults = dir / "defaults.json";
    ASSERT_EQ(game("--tuning-defaults '" + defaults.string() + "'"), 0);
    // Both games share the seed, the player and the number of races, so the tuning file is the
    // only difference. The quote left open at the end is closed after the folder's name. Each game
    // has its own folder, so the second does not start from what the first one saved.
    const std::string autopilot = "--headless --autopilot=casual --seed 42 --races 8 --data-dir '";
    ASSERT_EQ(game(autopilot + (dir / "designed").string() + "' > '" +
                   (dir / "designed.out").string() + "'"),
              0);
    ASSERT_EQ(game(autopilot + (dir / "tuned").string() + "' --tuning '" + defaults.string() +
                   "' > '" + (dir / "tuned.out").string() + "'"),
              0);
    // Two empty outputs would also be equal, so the designed one must hold something first.
    EXPECT_FALSE(contents(dir / "designed.out").empty());
    EXPECT_EQ(contents(dir / "tuned.out"), contents(dir / "designed.out"));
    EXPECT_EQ(contents(dir / "tuned" / "settings.json"),
              contents(dir / "designed" / "settings.json"));
}

// A small report of casual campaigns, with a tuning file or without; its JSON.
nlohmann::json report(const fs::path& dir, const std::string& name, int races,
                      const std::string& tuning = {}) {
    const fs::path page = dir / (name + ".html");
    std::string arguments = "--headless --report '" + page.string() + "' --runs 4 --races " +
                            std::to_string(races) + " --autopilot=casual --seed 3";
    if (!tuning.empty()) {
        // The tuning file ends in .json.in because the report's own JSON is read from the page's
        // path with .json in place of .html, and both would otherwise have the same name.
        arguments += " --tuning '" + writeFile(dir / (name + ".json.in"), tuning).string() + "'";
    }
    EXPECT_EQ(game(arguments + " > /dev/null"), 0) << arguments;
    fs::path json = page;
    json.replace_extension(".json");
    return nlohmann::json::parse(contents(json));
}

double levelOne(const nlohmann::json& report, const char* column) {
    return report["levels"][0][column].get<double>();
}

// Rows are found by their car number, not by position. A car without a row adds a failure, and the
// 0 returned only lets the test finish.
double carRow(const nlohmann::json& report, int car, const char* column) {
    for (const nlohmann::json& row : report["cars"]) {
        if (row["car"] == car) {
            return row[column].get<double>();
        }
    }
    ADD_FAILURE() << "car " << car << " never bought";
    return 0;
}

TEST(TuningRunTest, DenserTrafficOnALevelLowersItsWinRateInTheReport) {
    if (!fs::exists(gameExecutable())) {
        GTEST_SKIP() << "no game executable at " << gameExecutable();
    }
    const fs::path dir = freshDir("traffic");
    const nlohmann::json designed = report(dir, "designed", 6);
    // Same seed, runs and races as the designed report, so the changed results come from
    // nextCarBelow on the first level alone.
    const nlohmann::json dense = report(dir, "dense", 6, R"({"levels": [{"nextCarBelow": 1.8}]})");
    EXPECT_LT(levelOne(dense, "win_rate"), levelOne(designed, "win_rate"));
    EXPECT_GT(levelOne(dense, "crashes_per_race"), levelOne(designed, "crashes_per_race"));
    // The report names the tuning file without its folder, and leaves the key out for the designed
    // game.
    EXPECT_EQ(dense["tuning"], "dense.json.in");
    EXPECT_FALSE(designed.contains("tuning"));
    EXPECT_NE(contents(dir / "dense.html").find("<tr><th>Tuning</th><td>dense.json.in</td></tr>"),
              std::string::npos);
}

TEST(TuningRunTest, AHalvedCarPriceGetsTheCarBoughtEarlier) {
    if (!fs::exists(gameExecutable())) {
        GTEST_SKIP() << "no game executable at " << gameExecutable();
    }
    const fs::path dir = freshDir("price");
    const nlohmann::json designed = report(dir, "designed", 12);
    // Three empty objects lead to car id 3. Both reports must show the car as bought, or carRow
    // adds a failure.
    const nlohmann::json cheaper =
        report(dir, "cheaper", 12, R"({"cars": [{}, {}, {}, {"price": 5}]})");
    // The report calls car id 3 by its garage number, 4.
    EXPECT_LT(carRow(cheaper, 4, "races_before"), carRow(designed, 4, "races_before"));
}

} // namespace
