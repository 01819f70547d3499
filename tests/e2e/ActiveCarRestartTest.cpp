// The garage remembers the car: the real executable stores the car the player switched to,
// and the next start of the game shows that car.
#include "tests/e2e/E2eGame.h"
#include "tests/support/ChildProcess.h"

#include "engine/core/GameObject.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu_Cars.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using e2e::E2eGame;
using testing_support::runChild;

// Enough crystals of every colour for the first few cars, none for the dearer ones.
constexpr int kGiven = 40;

nlohmann::json readSettings(const fs::path& dataDir) {
    std::ifstream in(dataDir / "settings.json");
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(ActiveCarRestartTest, TheCarBoughtInOneRunIsTheGaragesCarAtTheNextStart) {
    const fs::path data = E2eGame::freshDataDir();
    fs::create_directories(data);
    {
        std::ofstream out(data / "settings.json");
        out << nlohmann::json{{"red", kGiven},
                              {"green", kGiven},
                              {"blue", kGiven},
                              {"yellow", kGiven},
                              {"purpur", kGiven}}
                   .dump();
    }
    // The novice buys every car it can before it drives.
    const auto run = runChild({CR_GAME_EXECUTABLE, "--headless", "--autopilot=novice", "--races",
                               "1", "--seed", "5", "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("garage bought car=1"), std::string::npos) << run.output;
    const nlohmann::json stored = readSettings(data);
    const int car = stored.value("ca", -1);
    EXPECT_GT(car, 0) << "the car switched to is stored";
    EXPECT_EQ(stored.value("cl" + std::to_string(car), -1), 0) << "the stored car is owned";
    EXPECT_NE(run.output.find("garage bought car=" + std::to_string(car)), std::string::npos);

    E2eGame game(E2eGame::headlessOptions(data));
    game.waitSettled();
    EXPECT_EQ(C_Menu_Cars::m_carActive, car);
    EXPECT_EQ(C_Menu_Cars::m_carPrevire, car);
    const engine::GameObject* preview = game.world().find("car" + std::to_string(car));
    ASSERT_NE(preview, nullptr) << "the garage shows the stored car";
    EXPECT_TRUE(preview->activeInHierarchy());
    fs::remove_all(data);
}

} // namespace
