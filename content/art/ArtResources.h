#pragma once
// Registers the generated sprites that the game loads by resource path: the crystals
// ("Game/Cristals/0_red" to "4_purpur"), the diamonds ("Game/Diamants/0_red" to
// "2_blue") and the pictures that explain the race ("ui/heart" and the others below).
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

// A life, red and grey: the race's lives, the finish screen and the garage's lives.
inline constexpr std::string_view kHeartPath = "ui/heart";
inline constexpr std::string_view kHeartOffPath = "ui/heartOff";
// Beside the race's green and blue diamond bars.
inline constexpr std::string_view kTimerGreenPath = "ui/timerGreen";
inline constexpr std::string_view kTimerBluePath = "ui/timerBlue";
// The race's crystal counter, the finish flag and the car's marker of the distance mark.
inline constexpr std::string_view kCristalsPath = "ui/cristals";
inline constexpr std::string_view kFlagPath = "ui/flag";
inline constexpr std::string_view kMarkerPath = "ui/marker";
// The how-to-play hint's tap and hold.
inline constexpr std::string_view kTapPath = "ui/tap";
inline constexpr std::string_view kHoldPath = "ui/hold";

// The path of the picture of colour `index` in one of the two folders, spelled as the
// traffic loads it: the index, "_" and the colour's name; empty for an index that is not
// a colour.
std::string cristalPath(std::string_view folder, int index);

} // namespace content
