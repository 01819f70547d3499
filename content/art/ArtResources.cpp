/*
 * Builds the resource paths of the generated gem pictures and registers each picture painted by
 * Art under its path. registerArtResources goes through the crystals and diamonds, naming them
 * with cristalPath, then through a table that pairs the fixed HUD paths with their icons. Sprites
 * are looked up by these strings, so a changed spelling here must be changed at the loading side
 * too.
 */
#include "content/art/ArtResources.h"

#include "content/art/Art.h"
#include "engine/resources/Resources.h"
#include "game/shell/C_Enums.h"

#include <utility>

namespace content {

std::string cristalPath(std::string_view folder, int index) {
    if (index < 0 || index >= C_Enums::kCristalColorCount) {
        return {};
    }
    const auto color = static_cast<C_Enums::CristalColor>(index);
    return std::string(folder) + std::to_string(index) + "_" +
           std::string(C_Enums::ToString(color));
}

void registerArtResources(engine::Resources& resources) {
    for (int i = 0; i < C_Enums::kCristalColorCount; ++i) {
        resources.addSprite(cristalPath(kCristalFolder, i),
                            Art::cristal(static_cast<C_Enums::CristalColor>(i)));
    }
    // Diamonds reuse the first kDiamantCount crystal colours, so that count must not exceed
    // kCristalColorCount, or cristalPath returns an empty path.
    for (int i = 0; i < kDiamantCount; ++i) {
        resources.addSprite(cristalPath(kDiamantFolder, i),
                            Art::diamond(static_cast<C_Enums::CristalColor>(i)));
    }
    using Hud = Art::HudIcon;
    const std::pair<std::string_view, Hud> hud[] = {
        {kHeartPath, Hud::heart},
        {kHeartOffPath, Hud::heartOff},
        {kTimerGreenPath, Hud::timerGreen},
        {kTimerBluePath, Hud::timerBlue},
        {kCristalsPath, Hud::cristals},
        {kFlagPath, Hud::flag},
        {kMarkerPath, Hud::marker},
        {kTapPath, Hud::tap},
        {kHoldPath, Hud::hold},
    };
    for (const auto& [path, icon] : hud) {
        resources.addSprite(std::string(path), Art::hud(icon));
    }
}

} // namespace content
