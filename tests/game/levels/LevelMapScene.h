#pragma once
// A small level map scene for the tests: the root with its fader and sound player, a
// stand-in menu and race, and the level screen with twelve tiles, three buttons, five
// page dots, the background and the bubble spawner, laid out in front of the main
// camera. The root starts with the first frame and shows the menu.
#include "engine/base/Math.h"
#include "game/garage/C_Menu.h"
#include "game/race/C_Game.h"
#include "game/shell/A_Scena.h"
#include "game/shell/C_Enums.h"
#include "tests/game/ScreenStandIn.h"
#include "tests/support/TestWorld.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Camera;
class GameObject;
class MeshRenderer;
struct Sprite;
} // namespace engine

class C_Core;
class C_Level;
class C_LevelControler;
class C_LevelItem;
class C_LevelBut;
class C_LevelPagePoints;
class C_LevelBubble;

namespace levels_test {

// The garage screen without its garage: it publishes itself and records its activations.
using MenuStandIn = ScreenStandIn<C_Menu>;

// The race screen without its race: it publishes itself and records its activations.
using RaceStandIn = ScreenStandIn<C_Game>;

class LevelMapScene {
public:
    static constexpr int kTiles = 12;
    static constexpr int kPages = 5;

    using SpriteRef = std::shared_ptr<const engine::Sprite>;
    struct Sprites {
        SpriteRef butOn, butOff, panelOn, panelOff, starOn, starOff, pointOn, pointOff;
    };

    // Builds the scene and runs the first frame (the root's start-up).
    explicit LevelMapScene(testing_support::TestWorld& _t);

    // Switches to the level map through the fader and steps until it is the active screen.
    void f_OpenMap();
    // Back to the menu through the fader.
    void f_CloseMap();
    // Steps until the given screen is the active one (at most a few seconds).
    void f_StepUntilActive(const A_Scena* _screen);

    // A tap (press, one frame, release) on the centre of an object, through the camera.
    void f_Tap(const engine::GameObject& _object);
    // Steps past a press animation so that the click has been raised.
    void f_FinishPress();

    // Clips of the one-shots played since the last clear of the sound events.
    std::vector<std::string> f_OneShots() const;
    // The level screen's looping sound source.
    engine::AudioSource& f_LoopSource() const;

    testing_support::TestWorld& t;
    Sprites sp;
    engine::Camera* camera = nullptr;
    C_Core* core = nullptr;
    MenuStandIn* menu = nullptr;
    RaceStandIn* race = nullptr;
    C_Level* level = nullptr;
    C_LevelControler* controler = nullptr;
    std::array<C_LevelItem*, kTiles> tiles{};
    C_LevelBut* butBack = nullptr;
    C_LevelBut* butLeft = nullptr;
    C_LevelBut* butRigth = nullptr;
    C_LevelPagePoints* points = nullptr;
    engine::MeshRenderer* background = nullptr;
    C_LevelBubble* bubble = nullptr;
    engine::GameObject* bubbleParent = nullptr;

private:
    void f_BuildRoot();
    void f_BuildLevel();
    C_LevelItem& f_BuildTile(engine::GameObject& _parent, int _index);
    C_LevelBut& f_BuildButton(engine::GameObject& _parent, const char* _name,
                              C_Enums::ButtonMenu _value, engine::Vec3 _position);
    void f_BuildBubbles(engine::GameObject& _parent);
};

} // namespace levels_test
