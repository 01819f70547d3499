#pragma once
// Names of the scene objects the player touches (buttons, tiles, touch areas) and of the
// screens, so that drivers and tests find them by name. They stay stable.
#include <string>
#include <string_view>

namespace content::names {

// Cameras.
inline constexpr std::string_view kMainCamera = "Main Camera";
inline constexpr std::string_view kEffectCamera = "Effect Camera";

// Screens (the objects carrying the screen components).
inline constexpr std::string_view kCore = "Core";
inline constexpr std::string_view kFader = "Fader";
inline constexpr std::string_view kMenu = "Menu";
inline constexpr std::string_view kLevels = "Levels";
inline constexpr std::string_view kGame = "Game";
inline constexpr std::string_view kFinish = "Finish";

// Garage buttons (tag "but").
inline constexpr std::string_view kButQuit = "but_Quit";
inline constexpr std::string_view kButRate = "but_Rate";
inline constexpr std::string_view kButSite = "but_Site";
inline constexpr std::string_view kButLeft = "but_Left";
inline constexpr std::string_view kButRigth = "but_Rigth";
inline constexpr std::string_view kButPlay = "but_Play";
inline constexpr std::string_view kButBuyCar = "but_BuyCar";
inline constexpr std::string_view kButCarOpenLeft = "but_CarOpenLeft";
// The "+" beside each skill bar (tag "but2"), in skill order: normal, up, down, rot.
inline constexpr std::string_view kButAdd[] = {"but_AddNormal", "but_AddUp", "but_AddDown",
                                               "but_AddRot"};
// The frames' dimming background: a tap on it closes the open frame.
inline constexpr std::string_view kFramesBackground = "obj_Frames";
inline constexpr std::string_view kFrameCarBuy = "frame_CarBuy";
inline constexpr std::string_view kFrameTraining = "frame_Training";
// The action buttons inside the frames (tag "but").
inline constexpr std::string_view kButBuyCarCristal = "but_BuyCarCristal";
inline constexpr std::string_view kButTraining = "but_Training";
// The music and effects switches (tag "butSound").
inline constexpr std::string_view kButMusic = "but_Music";
inline constexpr std::string_view kButSound = "but_Sound";
// The player's crystal counts.
inline constexpr std::string_view kCristals = "garage_Cristals";

// Level map: the twelve tiles (tag "but") and its buttons (tag "but2").
inline constexpr int kLevelTiles = 12;
inline std::string levelTile(int _index) {
    return "level_Tile" + std::to_string(_index);
}
inline constexpr std::string_view kLevelButBack = "level_ButBack";
inline constexpr std::string_view kLevelButLeft = "level_ButLeft";
inline constexpr std::string_view kLevelButRigth = "level_ButRigth";

// Race: the touch area (tag "but2") and the finish screen's buttons (tag "but").
inline constexpr std::string_view kRaceTouch = "race_Touch";
inline constexpr std::string_view kFinishLine = "race_FinishLine";
inline constexpr std::string_view kFinishButMenu = "finish_ButMenu";
inline constexpr std::string_view kFinishButNext = "finish_ButNext";
inline constexpr std::string_view kFinishButReStart = "finish_ButReStart";
// The hint of a race that waits for its start, and the crystals of a won race.
inline constexpr std::string_view kRaceStartHint = "race_StartHint";
inline constexpr std::string_view kFinishCristals = "finish_Cristals";

} // namespace content::names
