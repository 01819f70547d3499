#pragma once
// Registers the generated sprites that the game loads by resource path: the crystals
// ("Game/Cristals/0_red" to "4_purpur") and the diamonds ("Game/Diamants/0_red" to
// "2_blue").
#include <string>
#include <string_view>

namespace engine {
class Resources;
}

namespace content {

void registerArtResources(engine::Resources& resources);

inline constexpr std::string_view kCristalFolder = "Game/Cristals/";
inline constexpr std::string_view kDiamantFolder = "Game/Diamants/";
inline constexpr int kDiamantCount = 3;

// The path of the picture of colour `index` in one of the two folders, spelled as the
// traffic loads it: the index, "_" and the colour's name; empty for an index that is not
// a colour.
std::string cristalPath(std::string_view folder, int index);

} // namespace content
