// Races leave the game's statics changed; a fresh start gives every one of them its
// initial value back, so the next run in this process starts as a new process would.
#include "E2eGame.h"
#include "engine/base/ProcessStatics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using app::Options;

namespace {

using e2e::E2eGame;

size_t changedStatics() {
    const auto& entries = engine::ProcessStatics::entries();
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const engine::ProcessStatics::Entry* e) {
            return !e->hasInitialValue();
        }));
}

TEST(FreshProcessTest, EveryStaticTheRacesChangedIsRestored) {
    Options options = E2eGame::headlessOptions(E2eGame::freshDataDir());
    options.autopilot = true;
    options.races = 2;
    std::optional<E2eGame> game(options);
    ASSERT_EQ(game->session().run(), 0) << game->errors();
    EXPECT_GE(changedStatics(), 30u); // the races really reached the statics
    game.reset();

    engine::ProcessStatics::resetAll(); // a fresh start then seeds the random generator
    for (const engine::ProcessStatics::Entry* entry : engine::ProcessStatics::entries()) {
        EXPECT_TRUE(entry->hasInitialValue()) << entry->where();
    }
}

} // namespace
