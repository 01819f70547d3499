#pragma once
// A small garage scene for the tests: the root with its fader and sound player, a
// stand-in level map and race, and the garage screen with fifteen car previews, the
// lock, every garage button, the four "+" buttons, the skills panel and both pop-up
// frames over their background, laid out in front of the main camera. The progress
// store is set up first, so a test can change it before the root starts.
#include "engine/base/Math.h"
#include "game/levels/C_Level.h"
#include "game/shell/A_Scena.h"
#include "game/shell/C_Enums.h"
#include "tests/game/ScreenStandIn.h"
#include "tests/support/TestWorld.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
class TextLabel;
struct Sprite;
} // namespace engine

class C_Core;
class C_Fader;
class C_Menu;
class C_Menu_Button;
class C_Menu_ButtonSpeedAdd;
class C_Menu_CarPreview;
class C_Menu_Cars;
class C_Menu_FrameCarBuy;
class C_Menu_FrameSkiilTraining;
class C_Menu_Frames;
class C_Menu_ProgressItem;
class C_Menu_ProgressItemFrame;
class C_Menu_UI_Skills;

namespace garage_test {

// The level map without its map: it publishes itself and counts its activations.
using LevelStandIn = ScreenStandIn<C_Level>;

// A race screen that only follows the screen life cycle.
class RaceStandIn : public A_Scena {
public:
    void f_Init() override {}
    void f_Reset() override {}
};

class GarageScene {
public:
    static constexpr int kCars = 15;
    static constexpr int kLives = 5;

    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    // Builds the scene and writes the progress defaults; the root starts with start().
    GarageScene();

    // Runs the root's start-up and steps until the first car show has ended.
    void start();
    // Steps until no car change runs (at most a few seconds).
    void waitCarShow();
    // Steps until no frame moves (at most a few seconds).
    void waitFrame();
    // Steps until that screen is the active one (at most a few seconds).
    void waitActive(const A_Scena* _screen);

    // A tap (press, one frame, release) on the centre of an object, through the camera.
    void tap(const engine::GameObject& _object);
    void tap(const engine::Component& _component);
    // A tap on the frames' background, away from the frames.
    void tapBackground();
    // Steps past a press animation so that its action has run.
    void finishPress();
    // Tap, then the press animation.
    void press(const engine::Component& _button);
    // The arrow presses it takes to move the display by that many cars, each change waited.
    void stepCars(int _count);

    // Clip paths of the one-shots played since the last clearSounds().
    std::vector<std::string> oneShots();
    void clearSounds();

    testing_support::TestWorld t;
    engine::Camera* camera = nullptr;
    C_Core* core = nullptr;
    C_Fader* fader = nullptr;
    LevelStandIn* level = nullptr;
    RaceStandIn* race = nullptr;

    C_Menu* menu = nullptr;
    C_Menu_Cars* cars = nullptr;
    std::array<C_Menu_CarPreview*, kCars> previews{};
    engine::GameObject* lock = nullptr;
    std::map<C_Enums::ButtonMenu, C_Menu_Button*> buttons;
    std::array<C_Menu_ButtonSpeedAdd*, C_Enums::kCarSkillCount> plus{};

    C_Menu_UI_Skills* skills = nullptr;
    std::array<C_Menu_ProgressItem*, C_Enums::kCarSkillCount> bars{};
    std::array<engine::SpriteRenderer*, kLives> lifeIcons{};
    SpriteRef lifeOn, lifeOff;

    C_Menu_Frames* frames = nullptr;
    engine::SpriteRenderer* fon = nullptr;

    C_Menu_FrameCarBuy* buyFrame = nullptr;
    C_Menu_Button* buyAction = nullptr;
    std::array<engine::TextLabel*, C_Enums::kCristalColorCount> buyLabels{};
    std::array<engine::SpriteRenderer*, C_Enums::kCristalColorCount> buyMarks{};
    SpriteRef markEnough, markShort;

    C_Menu_FrameSkiilTraining* trainingFrame = nullptr;
    C_Menu_Button* trainingAction = nullptr;
    C_Menu_ProgressItemFrame* trainingBar = nullptr;
    engine::TextLabel* trainingNeed = nullptr;
    engine::SpriteRenderer* trainingCristal = nullptr;
    std::array<SpriteRef, C_Enums::kCristalColorCount> cristalIcons{};
    SpriteRef trainingOn, trainingOff;
    engine::SpriteRenderer* trainingSkill = nullptr;
    std::array<SpriteRef, C_Enums::kCarSkillCount> skillIcons{};
    engine::TextLabel* trainingMissing = nullptr;

private:
    void buildRoot();
    void buildMenu(engine::GameObject& _root);
    void buildCars(engine::GameObject& _menu);
    void buildSkills(engine::GameObject& _menu);
    void buildFrames(engine::GameObject& _menu);
    C_Menu_FrameCarBuy& buildBuyFrame(engine::GameObject& _frames);
    C_Menu_FrameSkiilTraining& buildTrainingFrame(engine::GameObject& _frames);
    C_Menu_Button& buildButton(engine::GameObject& _parent, C_Enums::ButtonMenu _value,
                               engine::Vec3 _position);
};

} // namespace garage_test
