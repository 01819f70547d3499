#pragma once
// The fifteen bot-car templates "Game/CarBots/0".."14": a car body that crashes into a
// short burning effect, and twelve item slots laid out by lane. Slots 0-3 lie ahead of
// the car in its own lane; slots 4-7 (used when the car drives in the right lane) lie
// beside it in the left lane, and slots 8-11 (used in the left lane) in the right lane.
#include "engine/base/Math.h"
#include "engine/world/World.h"

#include <string>
#include <string_view>

namespace engine {
class Resources;
}

namespace content {

class BotCarTemplates {
public:
    BotCarTemplates() = delete;

    static constexpr int kCount = 15;
    static constexpr std::string_view kFolder = "Game/CarBots/";
    static constexpr float kCrashSeconds = 0.6f;

    static std::string path(int _index);
    static void registerAll(engine::Resources& _resources);
    // Where item slot _slot sits relative to the car.
    static engine::Vec3 slotPosition(int _slot);

private:
    static engine::Template botCar(int _index);
};

} // namespace content
