#pragma once
// A small race scene for the tests: the root with its fader, sound player and effect
// spawner, stand-ins for the menu and the level map, and the race screen with its touch
// area, panels, road (three looks), player car (fifteen models), traffic (two bot-car
// templates under all fifteen paths) and finish screen. The root starts with the first
// frame and shows the menu; f_OpenRace switches to the race as the level map would.
#include "engine/base/Math.h"
#include "game/garage/C_Menu.h"
#include "game/levels/C_Level.h"
#include "game/shell/C_Enums.h"
#include "tests/game/ScreenStandIn.h"
#include "tests/support/TestWorld.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class BoxCollider2D;
class Camera;
class GameObject;
class MeshRenderer;
class SpriteRenderer;
class Transform;
struct Sprite;
} // namespace engine

class C_Core;
class C_Fader;
class C_Game;
class C_GameCar;
class C_GameCarActive;
class C_GameDropCar;
class C_GameDropCars;
class C_GameFinish;
class C_GameFinishButton;
class C_GamePanel;
class C_GamePanelRed;
class C_GamePanelGreen;
class C_GamePanelBlue;
class C_GameRoad;
class C_GameRoadType;

namespace race_test {

// The garage menu without its garage: it publishes itself and counts its activations.
using MenuStandIn = ScreenStandIn<C_Menu>;

// The level map without its tiles, the same way.
using LevelStandIn = ScreenStandIn<C_Level>;

class RaceScene {
public:
    static constexpr int kCars = 15;
    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    // Builds the scene and runs the first frame (the root's start-up).
    explicit RaceScene(testing_support::TestWorld& _t);

    // Shows the race screen for level _level with car _car, as the level map's switch does.
    void f_OpenRace(int _level = 0, int _car = 0);
    // Switches from the race to another screen at once (the fader's switch without the fade).
    void f_LeaveRaceTo(A_Scena& _next);
    // Presses on the touch area (one frame), releases (one frame), holds for n frames.
    void f_Press();
    void f_Release();
    void f_Hold(int _frames);
    // A tap on the centre of an object, through the main camera: press, one frame, release.
    void f_TapOn(const engine::GameObject& _object);
    // The first press on the touch area and its release: the race runs.
    void f_StartRace();
    // Steps until _done holds, at most _maxFrames frames; false if it never did.
    bool f_StepUntil(const std::function<bool()>& _done, int _maxFrames);

    // Clip paths of the one-shots played since the last clear.
    std::vector<std::string> f_OneShots() const;
    int f_OneShotCount(const std::string& _clipPath) const;
    void f_ClearSounds();

    // Every bot car under the traffic root.
    std::vector<C_GameDropCar*> f_AllBotCars() const;

    testing_support::TestWorld& t;
    engine::Camera* camera = nullptr;
    C_Core* core = nullptr;
    C_Fader* fader = nullptr;
    MenuStandIn* menu = nullptr;
    LevelStandIn* level = nullptr;

    C_Game* game = nullptr;
    engine::GameObject* touch = nullptr;
    C_GamePanel* panel = nullptr;
    C_GamePanelRed* red = nullptr;
    C_GamePanelGreen* green = nullptr;
    C_GamePanelBlue* blue = nullptr;
    C_GameRoad* road = nullptr;
    engine::MeshRenderer* roadRender = nullptr;
    std::array<C_GameRoadType*, 3> sceneries{};
    C_GameCar* car = nullptr;
    std::array<engine::GameObject*, kCars> models{};
    C_GameCarActive* carActive = nullptr;
    engine::BoxCollider2D* carTrigger = nullptr;
    C_GameDropCars* traffic = nullptr;
    C_GameFinish* finish = nullptr;
    engine::GameObject* finishLine = nullptr;
    C_GameFinishButton* butMenu = nullptr;
    C_GameFinishButton* butNext = nullptr;
    C_GameFinishButton* butRestart = nullptr;

    std::array<SpriteRef, C_Enums::kCristalColorCount> cristals{};
    std::array<SpriteRef, 3> diamants{};

private:
    void f_BuildRoot();
    void f_BuildRace();
    void f_BuildPanels(engine::GameObject& _parent);
    void f_BuildRoad(engine::GameObject& _parent);
    void f_BuildCar(engine::GameObject& _parent);
    void f_BuildFinish(engine::GameObject& _parent);
    void f_RegisterResources();
    C_GameFinishButton& f_BuildButton(engine::GameObject& _parent, const char* _name,
                                      C_Enums::ButtonMenu _value, engine::Vec3 _position);
    engine::Transform& f_Child(const char* _name, engine::GameObject& _parent,
                               engine::Vec3 _position = {});
};

} // namespace race_test
