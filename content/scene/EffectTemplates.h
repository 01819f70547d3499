#pragma once
// The effect templates the race spawns (green diamond, other diamond, crash, finish
// fireworks), drawn only by the effects camera and gone when their lifetime is up, and
// the level map's bubble template.
#include "engine/world/World.h"

#include <array>
#include <string_view>

namespace engine {
class Resources;
}

namespace content {

class EffectTemplates {
public:
    EffectTemplates() = delete;

    // The layer that only the effects camera draws.
    static constexpr int kEffectsLayer = 8;
    static constexpr std::array<std::string_view, 4> kEffectPaths{
        "Effects/0_diamantGreen", "Effects/1_diamant", "Effects/2_poke", "Effects/3_finish"};
    static constexpr std::array<float, 4> kLifetimes{0.5f, 0.5f, 0.7f, 1.2f};
    static constexpr std::string_view kBubblePath = "Levels/Bubble";

    static void registerAll(engine::Resources& _resources);

private:
    static engine::Template effect(int _index);
    static engine::Template bubble();
};

} // namespace content
