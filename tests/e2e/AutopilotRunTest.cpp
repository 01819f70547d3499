// A longer autopilot run over the real content: every race reported, progress made, and
// every resource the game asks for is there.
#include "tests/e2e/E2eGame.h"

#include "app/autopilot/Autopilot.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

using app::Options;

namespace {

using e2e::E2eGame;

TEST(AutopilotRunTest, EveryRaceIsReportedAndEveryResourceIsFound) {
    Options options = E2eGame::headlessOptions(E2eGame::freshDataDir());
    options.autopilot = true;
    options.races = 4;
    E2eGame game(options);
    EXPECT_EQ(game.session().run(), 0);
    EXPECT_EQ(game.session().autopilot()->results().size(), 4u);

    const std::regex line(
        R"(race level=\d+ result=(win|lose) stars=[0-3] crystals=\d+ frames=\d+)");
    std::istringstream out(game.output());
    int lines = 0;
    for (std::string text; std::getline(out, text); ++lines) {
        EXPECT_TRUE(std::regex_match(text, line)) << text;
    }
    EXPECT_EQ(lines, 4);
    EXPECT_GE(game.session().autopilot()->results().back().level, 2);

    for (const engine::LogLine& logged : engine::Log::captured()) {
        EXPECT_EQ(logged.text.find("missing"), std::string::npos) << logged.text;
    }
}

} // namespace
