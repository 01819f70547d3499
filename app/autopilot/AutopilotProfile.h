#pragma once
// How a simulated player plays: how late it reacts to a car ahead, how often it misses a
// dodge altogether, how many tries it gives one level before it gives up, and what it
// does in the garage. The autopilot's plain form is the "steady" player: it never errs,
// never gives up and never visits the garage.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::autopilot {

struct AutopilotProfile {
    std::string name = "steady";
    // Frames a car ahead must have been a danger before the player reacts to it.
    int reactionFrames = 0;
    // Chance that the player misses the dodge of one car ahead and hits it.
    double errorRate = 0.0;
    // Lost races in a row on one level after which the player stops; 0: never.
    int patience = 0;
    // Garage habits.
    bool buysCars = false;
    bool trainsSkills = false;
    // Plays a won level again once the active car has lives for more stars.
    bool replaysForStars = false;

    // The profile of that name; empty for an unknown name.
    static std::optional<AutopilotProfile> named(std::string_view name);
    // The names accepted by named(), in order of skill.
    static std::vector<std::string> names();
};

} // namespace app::autopilot
