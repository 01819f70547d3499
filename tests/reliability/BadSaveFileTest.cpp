// The game started on damaged saved records: a settings file, level data and car records
// as an editor or a failing disk leaves them. Each time a clear message, and the game
// shows what it can and keeps running.
#include "GameRun.h"
#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "game/levels/C_LevelItem.h"
#include "game/shell/C_Core.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace reliability {

namespace names = content::names;

// The name goes to GameRun and also becomes the test's suffix, which GoogleTest limits to unique
// names of letters, digits and underscores.
struct BadSettingsFile {
    const char* name;
    std::string bytes;
    const char* warning; // what the log says about it
};

class BadSettingsFileTest : public testing::TestWithParam<BadSettingsFile> {};

TEST_P(BadSettingsFileTest, IsReportedAndTheGameStartsAndPlays) {
    GameRun run(GetParam().name);
    run.writeSettings(GetParam().bytes);
    run.start();
    playTheFirstLevel(run);
    EXPECT_TRUE(anyLineContains(run.lines(engine::LogLevel::Warning), GetParam().warning));
    // Damage to the saved file counts as a warning, so a single error line fails the test.
    // Comparing with an empty list, rather than testing for emptiness, prints the offending lines.
    EXPECT_EQ(run.lines(engine::LogLevel::Error), std::vector<std::string>{});
    const nlohmann::json saved = run.savedSettings();
    // value() throws on JSON that is not an object, so this check has to stop the test first.
    ASSERT_TRUE(saved.is_object()) << "the game saved no usable file";
    // The first level must still be saved as 9, the entry for an open level. The comma is compared
    // too, so 90 would not pass.
    EXPECT_EQ(saved.value("ld", std::string()).substr(0, 2), "9,");
}

// The first four rows are not valid JSON, so the whole file is moved aside. The last one parses
// but holds the wrong types, so its warning is about a single key. In the truncated row the raw
// literal ends at its parenthesis and quote, which cuts the text off inside the value of ld.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSettingsFileTest,
    testing::Values(BadSettingsFile{"ZeroBytes", "", "moved aside"},
                    BadSettingsFile{"Blank", " \n\t ", "moved aside"},
                    BadSettingsFile{"Truncated", R"({"ca": 0, "red": 3, "ld": "9,0,0)",
                                    "moved aside"},
                    BadSettingsFile{"NotJson", "ca=0; red=3; ld=9,0,0", "moved aside"},
                    BadSettingsFile{"TextForAnInteger", R"({"ca": "first", "red": "many"})",
                                    "Settings key \"ca\" holds a text; read as integer 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Joins first and entries - 1 copies of rest with commas: levelList(3, "9", "open") gives
// "9,open,open".
std::string levelList(int entries, const std::string& first, const std::string& rest) {
    std::string text = first;
    for (int i = 1; i < entries; ++i) {
        text += "," + rest;
    }
    return text;
}

struct BadLevelData {
    const char* name;
    std::string text;
    const char* warning; // null: accepted as it is, short lists padded with locked levels
    int firstTile;       // how the map shows the first level
};

class BadLevelDataTest : public testing::TestWithParam<BadLevelData> {};

TEST_P(BadLevelDataTest, TheLevelMapShowsWhatItCanAndTheGameRuns) {
    const BadLevelData& bad = GetParam();
    GameRun run(bad.name);
    run.startWithSavedText("ld", bad.text);
    ASSERT_TRUE(run.stepSeconds(kSettleSeconds));
    ASSERT_TRUE(run.tap(names::kButPlay));
    ASSERT_EQ(run.screen(), C_Core::mc_this->mc_level);
    const engine::GameObject* tile = run.world().find(names::levelTile(0));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getComponent<C_LevelItem>()->m_isLock, bad.firstTile);
    for (const std::string_view button : {names::kLevelButRigth, names::kLevelButLeft}) {
        run.tap(button); // the other pages, where they exist
    }
    ASSERT_TRUE(run.tap(names::kLevelButBack));
    EXPECT_EQ(run.screen(), C_Core::mc_this->mc_menu);
    // A null warning skips this check; it does not demand that the log is free of warnings.
    if (bad.warning) {
        EXPECT_TRUE(anyLineContains(run.lines(engine::LogLevel::Warning), bad.warning));
    }
    EXPECT_EQ(run.lines(engine::LogLevel::Error), std::vector<std::string>{});
}

// Entry 9 shows as open, 3 shows as 3, and a first entry that is absent or not a number shows as
// locked. So "9,1" opens the first tile, while the empty text and "x" lock it.
INSTANTIATE_TEST_SUITE_P(
    Records, BadLevelDataTest,
    testing::Values(BadLevelData{"TooFew", "9,1", nullptr, C_LevelItem::kOpen},
                    BadLevelData{"Empty", "", nullptr, C_LevelItem::kLocked},
                    BadLevelData{"TooMany", levelList(75, "3", "9"), nullptr, 3},
                    BadLevelData{"NotNumbers", levelList(60, "9", "open"),
                                 "saved progress: \"open\" is not", C_LevelItem::kOpen},
                    BadLevelData{"NotANumberFirst", levelList(60, "x", "0"),
                                 "saved progress: \"x\" is not", C_LevelItem::kLocked}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCarRecord {
    const char* name;
    std::string key;
    std::string text;
    const char* warning; // null: short records are padded with 0 entries
};

class BadCarRecordTest : public testing::TestWithParam<BadCarRecord> {};

// The skills show in the garage and drive the race; the prices show when buying a car.
TEST_P(BadCarRecordTest, GarageAndRaceUseWhatTheyCanAndTheGameRuns) {
    const BadCarRecord& bad = GetParam();
    GameRun run(bad.name);
    run.startWithSavedText(bad.key, bad.text);
    ASSERT_TRUE(run.stepSeconds(kSettleSeconds));
    // Steps to the right first, then tries both buy buttons. The results of the taps are ignored,
    // since a button may do nothing with a damaged record; a run that ended shows in the check
    // below.
    for (const std::string_view button :
         {names::kButRigth, names::kButBuyCar, names::kButBuyCarCristal}) {
        run.tap(button);
    }
    ASSERT_TRUE(run.stepSeconds(kSettleSeconds)) << "buying ended the run";
    if (bad.warning) {
        EXPECT_TRUE(anyLineContains(run.lines(engine::LogLevel::Warning), bad.warning));
    }
    EXPECT_EQ(run.lines(engine::LogLevel::Error), std::vector<std::string>{});
}

TEST_P(BadCarRecordTest, TheRaceWithTheFirstCarRuns) {
    const BadCarRecord& bad = GetParam();
    // Both tests run for each row, so the suffix gives this one its own run name, such as
    // SkillShortRace.
    GameRun run(std::string(bad.name) + "Race");
    run.startWithSavedText(bad.key, bad.text);
    playTheFirstLevel(run);
    EXPECT_EQ(run.lines(engine::LogLevel::Error), std::vector<std::string>{});
}

// SkillHuge holds numbers that are well formed but out of range: 1e39 is above the largest float,
// about 3.4e38, and 99999999999 is above the largest 32-bit int, 2147483647. They have to be
// reported just like text.
INSTANTIATE_TEST_SUITE_P(
    Records, BadCarRecordTest,
    testing::Values(BadCarRecord{"SkillShort", "normal0", "80", nullptr},
                    BadCarRecord{"SkillEmpty", "up0", "", nullptr},
                    BadCarRecord{"SkillNotNumbers", "rot0", "fast,x,y", "is not"},
                    BadCarRecord{"SkillHuge", "down0", "1e39,99999999999,99999999999", "is not"},
                    BadCarRecord{"PriceShort", "clv1", "3,3", nullptr},
                    BadCarRecord{"PriceEmpty", "clv1", "", nullptr},
                    BadCarRecord{"PriceNotNumbers", "clv1", "a,b,c,d,e", "is not"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace reliability
