/*
 * Runs a whole campaign in one call and hands back copies of its results, so the caller needs no
 * live game.
 */
#include "tests/e2e/PlayedCampaign.h"

#include "engine/world/World.h"
#include "tests/e2e/E2eGame.h"

using app::Options;
using app::autopilot::AutopilotProfile;

namespace e2e {

PlayedCampaign playCampaign(const AutopilotProfile& profile, uint64_t seed,
                            std::optional<int> races, int crystalsGiven) {
    // The seed names a subfolder of the fresh folder.
    Options options =
        E2eGame::headlessOptions(E2eGame::freshDataDir() / ("seed-" + std::to_string(seed)));
    options.autopilot = true;
    options.autopilotProfile = profile;
    options.seed = seed;
    options.races = races;
    E2eGame game(options);
    // The crystals have to be stored before run(), which plays to the end of the campaign before
    // it returns.
    if (crystalsGiven > 0) {
        for (const char* color : {"red", "green", "blue", "yellow", "purpur"}) {
            game.world().store().setInt(color, crystalsGiven);
        }
    }
    game.session().run();
    return {game.session().autopilot()->record(), game.output(),
            game.settings().value("ld", std::string{})};
}

} // namespace e2e
