/*
 * Checks that keys act as touches on the game's screens: Escape presses the visible screen's back
 * or quit button, and Space or Enter holds the race's touch area. SetUp builds button colliders in
 * front of a camera and points the game's static screen pointers at components of this world; show
 * then selects a screen. Key events enter through SDL and reach the game as pointer presses, which
 * TouchRecorder logs as the names of the objects hit and one held flag a frame.
 */
#include "WindowFixture.h"

#include "app/frontend/FrontEndServices.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu.h"
#include "game/garage/C_Menu_Button.h"
#include "game/levels/C_Level.h"
#include "game/levels/C_LevelBut.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameFinishButton.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_GameTouch.h"
#include "tests/window/SdlEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using But = C_Enums::ButtonMenu;

namespace {

// Casts the screens' touch ray on every press, as the screens do, and keeps what it hit.
class TouchRecorder : public engine::Component {
public:
    void update() override {
        const engine::Pointer& pointer = world().pointer();
        if (pointer.wentDown()) {
            const engine::GameObject* hit = C_GameTouch::f_CastPointer();
            // A press that hits nothing is kept as an empty name, so it still shows up in the
            // list.
            hits.push_back(hit ? hit->name() : "");
        }
        // Added in each update, pressed or not, so the length of the list shows how many frames
        // were recorded.
        held.push_back(pointer.held());
    }
    std::vector<std::string> hits;
    std::vector<bool> held;
};

// The order matters: show uses the value as an index into its table of screens.
enum class Screen { Garage, Levels, Race, Finish };

// A stand-in of the game's screens: the three screen components sit on inactive objects
// (only which one is on matters), and each screen's buttons under a panel that is active
// while that screen is visible.
class DesktopKeyboardTest : public window_tests::WindowFixture {
protected:
    void SetUp() override {
        open();
        ASSERT_TRUE(frontEnd);
        services = std::make_unique<app::frontend::FrontEndServices>(
            t.world(), *frontEnd,
            app::frontend::FrontEndServices::Options{
                [](const app::overlay::DialogRequest& r) { return r.escapeAnswer; }, {}});
        auto& camera = t->createObject("Main Camera");
        camera.setTag("MainCamera");
        // Ten units back from the buttons, which lie at z = 0.
        camera.transform().setPosition({0, 0, -10});
        camera.addComponent<engine::Camera>();
        auto& screens = t->createObject("Screens");
        screens.setActive(false);
        // These statics outlive a test, so SetUp has to point them at the components of its own
        // world.
        C_Menu::mc_this = &t->createObject("Menu", &screens).addComponent<C_Menu>();
        C_Level::mc_this = &t->createObject("Levels", &screens).addComponent<C_Level>();
        C_Game::mc_this = &t->createObject("Game", &screens).addComponent<C_Game>();

        garage = &panel("GaragePanel");
        // The garage, level and finish panels each hold one button with But::quit and one without,
        // so pressing the wrong one would be noticed.
        button<C_Menu_Button>(*garage, "Rate", {0.3f, 0.8f}).me_but = But::rate;
        button<C_Menu_Button>(*garage, "Quit", {-0.3f, 0.8f}).me_but = But::quit;
        levels = &panel("LevelPanel");
        button<C_LevelBut>(*levels, "Next", {0.3f, -0.8f}).me_batton = But::rigth;
        button<C_LevelBut>(*levels, "Back", {-0.3f, -0.8f}).me_batton = But::quit;
        race = &panel("RacePanel");
        // Covers x from -0.5 to 0.5 and y from -0.6 to 0.6, so the finish buttons at y = -0.3 lie
        // inside it. That is why show has to disable it for Finish.
        C_Game::mc_this->mh_boxStart = &box(*race, "Touch", {0, 0}, {1, 1.2f});
        finish = &panel("FinishPanel");
        button<C_GameFinishButton>(*finish, "Restart", {0.2f, -0.3f}).me_but = But::miss;
        button<C_GameFinishButton>(*finish, "Menu", {-0.2f, -0.3f}).me_but = But::quit;
        recorder = &t->createObject("Recorder").addComponent<TouchRecorder>();
    }

    engine::GameObject& panel(const char* name) {
        auto& object = t->createObject(name);
        // Stays off until show turns on the panel of the chosen screen.
        object.setActive(false);
        return object;
    }

    engine::BoxCollider& box(engine::GameObject& parent, const char* name, engine::Vec2 at,
                             engine::Vec2 size = {0.2f, 0.2f}) {
        auto& object = t->createObject(name, &parent);
        object.transform().setPosition({at.x, at.y, 0});
        object.setTag("but");
        auto& collider = object.addComponent<engine::BoxCollider>();
        collider.setSize({size.x, size.y, 0.2f});
        return collider;
    }

    template <class T> T& button(engine::GameObject& parent, const char* name, engine::Vec2 at) {
        // The component goes on the object that has the collider, so the object a ray hits is also
        // the one that holds the button.
        return box(parent, name, at).gameObject().addComponent<T>();
    }

    void show(Screen screen) {
        // One entry for each Screen value, in the same order. Race and Finish share C_Game, and
        // only the panels and the touch area tell them apart.
        const A_Scena* on[] = {C_Menu::mc_this, C_Level::mc_this, C_Game::mc_this, C_Game::mc_this};
        // The const comes from the table alone; the components were created as non-const.
        C_Core::mc_scenaActive = const_cast<A_Scena*>(on[static_cast<int>(screen)]);
        garage->setActive(screen == Screen::Garage);
        levels->setActive(screen == Screen::Levels);
        race->setActive(screen == Screen::Race || screen == Screen::Finish);
        finish->setActive(screen == Screen::Finish);
        // The race's touch area is off once the race is over.
        C_Game::mc_this->mh_boxStart->setEnabled(screen == Screen::Race);
    }

    void key(Uint32 type, SDL_Keycode code) const {
        window_tests::pushEvent(window_tests::keyEvent(frontEnd->window().id(), type, code));
    }

    void frame(int frames = 1) { ASSERT_TRUE(frontEnd->runFrames(frames)); }

    std::unique_ptr<app::frontend::FrontEndServices> services;
    engine::GameObject* garage = nullptr;
    engine::GameObject* levels = nullptr;
    engine::GameObject* race = nullptr;
    engine::GameObject* finish = nullptr;
    TouchRecorder* recorder = nullptr;
};

TEST_F(DesktopKeyboardTest, EscapePressesTheVisibleScreensBackOrQuitButton) {
    const struct {
        Screen screen;
        std::vector<std::string> hits;
    } cases[] = {
        {Screen::Garage, {"Quit"}},
        {Screen::Levels, {"Back"}},
        {Screen::Finish, {"Menu"}},
        {Screen::Race, {}}, // the race itself has no back button
    };
    for (const auto& c : cases) {
        show(c.screen);
        // Lets the switch of screens settle before the records are cleared, so that only the key's
        // effects are compared.
        frame();
        recorder->hits.clear();
        recorder->held.clear();
        key(SDL_KEYDOWN, SDLK_ESCAPE);
        frame();
        key(SDL_KEYUP, SDLK_ESCAPE);
        // With the frame after the key down this makes three, matching the three held flags
        // expected below; the last shows that nothing follows the release.
        frame(2);
        EXPECT_EQ(recorder->hits, c.hits) << static_cast<int>(c.screen);
        // Pressed in one frame, let go in the next.
        EXPECT_EQ(recorder->held, (std::vector<bool>{!c.hits.empty(), false, false}));
    }
}

TEST_F(DesktopKeyboardTest, SpaceOrEnterHoldsTheRaceTouchArea) {
    show(Screen::Race);
    frame();
    for (SDL_Keycode code : {SDLK_SPACE, SDLK_RETURN}) {
        recorder->hits.clear();
        recorder->held.clear();
        key(SDL_KEYDOWN, code);
        frame(3);
        key(SDL_KEYUP, code);
        frame();
        // Held for three frames but hit only once, since the ray is cast in the frame of the
        // press.
        EXPECT_EQ(recorder->hits, std::vector<std::string>{"Touch"});
        EXPECT_EQ(recorder->held, (std::vector<bool>{true, true, true, false}));
    }
}

TEST_F(DesktopKeyboardTest, TapOfSpaceWithinOneFrameStillReachesTheRace) {
    show(Screen::Race);
    frame();
    recorder->held.clear();
    key(SDL_KEYDOWN, SDLK_SPACE);
    // Both events wait for the same frame. The press must still last that whole frame and end in
    // the next, or held would not be seen as true.
    key(SDL_KEYUP, SDLK_SPACE);
    frame(2);
    EXPECT_EQ(recorder->hits, std::vector<std::string>{"Touch"});
    EXPECT_EQ(recorder->held, (std::vector<bool>{true, false}));
}

TEST_F(DesktopKeyboardTest, SpaceOutsideTheRaceTouchesNothing) {
    show(Screen::Levels);
    frame();
    key(SDL_KEYDOWN, SDLK_SPACE);
    frame(2);
    // The release is sent as well, to show that neither edge of the key causes a press.
    key(SDL_KEYUP, SDLK_SPACE);
    frame();
    EXPECT_TRUE(recorder->hits.empty());
}

} // namespace
