/*
 * Feeds scripted SDL events to a real window and checks what the world makes of them: pointer
 * state, GUI clicks, control keys, pausing and the end of the run. Pushing an event just queues
 * it; the front end takes it up in its next frame, so a test pushes, runs a frame and then looks
 * at the world. Positions go in as window points and are expected back as screen points of the
 * letterboxed area.
 */
#include "WindowFixture.h"

#include "engine/app/Application.h"
#include "engine/app/Gui.h"
#include "engine/app/Screen.h"
#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "tests/window/SdlEvents.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using engine::Vec2;
using window_tests::near;

namespace {

class ButtonPanel : public engine::Component {
public:
    void onGui() override {
        // GUI rectangles count from the area's top left, so the button covers x 20 to 120 and y 20
        // to 60.
        if (world().gui().button({20, 20, 100, 40}, "Go")) {
            ++clicks;
        }
    }
    int clicks = 0;
};

// A 600 x 800 window: the 450 x 800 game area sits between bars 75 points wide, so window
// point (x, y) is screen point (x - 75, 800 - y).
class WindowInputTest : public window_tests::WindowFixture {
protected:
    void SetUp() override {
        open(600, 800);
        ASSERT_TRUE(frontEnd);
        frame(); // takes the window's first events from the display
    }

    // The display's own pointer goes there too, so its motion agrees with the script.
    void mouseButton(Uint32 type, int x, int y) const {
        SDL_WarpMouseInWindow(frontEnd->window().handle(), x, y);
        window_tests::pushEvent(
            window_tests::mouseButtonEvent(frontEnd->window().id(), type, x, y));
    }

    void mouseMotion(int x, int y) const {
        SDL_WarpMouseInWindow(frontEnd->window().handle(), x, y);
        window_tests::pushEvent(window_tests::mouseMotionEvent(frontEnd->window().id(), x, y));
    }

    // Takes window points like the mouse helpers and divides them by the window's size, since SDL
    // gives touches as fractions: (120, 720) becomes (0.2, 0.9). The divisors must match the size
    // opened in SetUp.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) const {
        window_tests::pushEvent(
            window_tests::fingerEvent(frontEnd->window().id(), type, id, x / 600, y / 800));
    }

    void key(Uint32 type, SDL_Keycode code) const {
        window_tests::pushEvent(window_tests::keyEvent(frontEnd->window().id(), type, code));
    }

    void windowEvent(Uint8 what) const {
        window_tests::pushEvent(window_tests::windowEvent(frontEnd->window().id(), what));
    }

    // Expects the run to go on. Tests that end the run call the front end directly, because there
    // false is the right answer.
    void frame() { ASSERT_TRUE(frontEnd->frame()); }

    const engine::Pointer& pointer() { return t->pointer(); }
};

void expectAt(Vec2 actual, Vec2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

TEST_F(WindowInputTest, GameScreenIsTheLetterboxedArea) {
    auto& camera = t->createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>().setBackgroundColor({0, 0.5f, 0, 1});
    runAndCapture(2);
    EXPECT_EQ(t->screen().width(), 450);
    EXPECT_EQ(t->screen().height(), 800);
    EXPECT_TRUE(near(colorAt({225, 400}), {0, 0.5f, 0, 1}));
    // Screen x -40 is window x 35, inside the left bar; 490 is window x 565, past the area's right
    // edge at 525.
    EXPECT_TRUE(near(colorAt({-40, 400}), {0, 0, 0, 1})); // left bar
    EXPECT_TRUE(near(colorAt({490, 400}), {0, 0, 0, 1})); // right bar
}

TEST_F(WindowInputTest, MouseButtonDrivesThePointerAtScreenPointsThroughTheLetterbox) {
    mouseButton(SDL_MOUSEBUTTONDOWN, 120, 720);
    frame();
    EXPECT_TRUE(pointer().wentDown());
    EXPECT_TRUE(pointer().held());
    // 120 - 75 = 45 and 800 - 720 = 80.
    expectAt(pointer().position(), {45, 80});

    mouseMotion(300, 400);
    frame();
    EXPECT_FALSE(pointer().wentDown());
    EXPECT_TRUE(pointer().held());
    expectAt(pointer().position(), {225, 400});

    // Window x 10 would be screen x -65, but the pointer reports 0.
    mouseButton(SDL_MOUSEBUTTONUP, 10, 400); // released over the bar: at the area's edge
    frame();
    EXPECT_TRUE(pointer().released());
    EXPECT_FALSE(pointer().held());
    expectAt(pointer().position(), {0, 400});
}

TEST_F(WindowInputTest, MotionWithoutAPressLeavesThePointerAlone) {
    // The event's own state says the left button is held, yet with no press before it the pointer
    // neither goes down nor moves.
    mouseMotion(300, 400);
    frame();
    EXPECT_FALSE(pointer().held());
    expectAt(pointer().position(), {0, 0});
}

TEST_F(WindowInputTest, QuickClickWithinOneFrameStillPressesAndReleases) {
    mouseButton(SDL_MOUSEBUTTONDOWN, 300, 400);
    mouseButton(SDL_MOUSEBUTTONUP, 300, 400);
    // Both events wait in the queue for the same frame. The press shows in that frame and the
    // release in the next, so game code that looks once a frame misses neither; by the third frame
    // both are over.
    frame();
    EXPECT_TRUE(pointer().wentDown());
    frame();
    EXPECT_TRUE(pointer().released());
    frame();
    EXPECT_FALSE(pointer().held());
    EXPECT_FALSE(pointer().released());
}

TEST_F(WindowInputTest, FirstFingerDrivesThePointerAndLaterFingersAreIgnored) {
    finger(SDL_FINGERDOWN, 7, 120, 720);
    finger(SDL_FINGERDOWN, 8, 500, 100);
    frame();
    EXPECT_TRUE(pointer().wentDown());
    expectAt(pointer().position(), {45, 80});

    // The second finger moves and lifts while the first stays down, which must neither move the
    // pointer nor release it.
    finger(SDL_FINGERMOTION, 8, 500, 200);
    finger(SDL_FINGERUP, 8, 500, 200);
    frame();
    EXPECT_TRUE(pointer().held());
    expectAt(pointer().position(), {45, 80});

    // The lifting finger's own position counts: (130, 700) gives (55, 100) without a motion event
    // before it.
    finger(SDL_FINGERUP, 7, 130, 700);
    frame();
    EXPECT_TRUE(pointer().released());
    expectAt(pointer().position(), {55, 100});
}

TEST_F(WindowInputTest, ClickOnAGuiButtonReachesItInTheSameFrame) {
    auto& panel = t->createObject("Panel").addComponent<ButtonPanel>();
    // Runs the panel once before the press arrives.
    frame();
    mouseButton(SDL_MOUSEBUTTONDOWN, 75 + 30, 30); // inside, 30 from the area's top left
    frame();
    EXPECT_EQ(panel.clicks, 1);
    mouseButton(SDL_MOUSEBUTTONUP, 75 + 30, 30);
    // 200 lies to the right of the button's edge at 120, so the count stays at 1.
    mouseButton(SDL_MOUSEBUTTONDOWN, 75 + 200, 30); // beside it
    frame();
    EXPECT_EQ(panel.clicks, 1);
}

// Each control key reaches the world's queue once as it goes down and once as it comes up,
// in order; repeats and other keys do not.
TEST_F(WindowInputTest, ControlKeysReachTheQueueWithoutTheirRepeats) {
    std::vector<std::pair<engine::ControlKey, bool>> keys;
    // Records each key in the order it arrives and hands back an empty KeyEvents.
    t->pointer().setKeyHandler([&](engine::ControlKey key, bool down) {
        keys.emplace_back(key, down);
        return engine::KeyEvents{};
    });
    key(SDL_KEYDOWN, SDLK_SPACE);
    SDL_Event repeat = window_tests::keyEvent(frontEnd->window().id(), SDL_KEYDOWN, SDLK_SPACE);
    // SDL marks the key-down events of a held key this way; the helper leaves the field zero.
    repeat.key.repeat = 1;
    window_tests::pushEvent(repeat);
    key(SDL_KEYDOWN, SDLK_a);
    // The keypad's Enter is expected as the plain Enter control key.
    key(SDL_KEYDOWN, SDLK_KP_ENTER);
    key(SDL_KEYUP, SDLK_SPACE);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    frame();
    using K = engine::ControlKey;
    // Six events went in and four come out: the repeat and the letter are dropped.
    EXPECT_EQ(keys, (std::vector<std::pair<K, bool>>{
                        {K::Space, true}, {K::Enter, true}, {K::Space, false}, {K::Escape, true}}));
}

TEST_F(WindowInputTest, LosingFocusPausesTheGameAndWritesTheStore) {
    const struct {
        Uint8 pause, resume;
    } cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                 {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}};
    for (const auto& c : cases) {
        frame();
        // Taken after a running frame, as the count to compare with during and after the pause.
        const long before = t->frame();
        t->store().setInt("k", 1);
        windowEvent(c.pause);
        frame();
        // Two frames pass while paused; the front end still runs them, but the world's frame count
        // must not move.
        frame();
        EXPECT_TRUE(frontEnd->paused());
        EXPECT_TRUE(t->application().paused());
        EXPECT_TRUE(frontEnd->audio().paused());
        EXPECT_FALSE(t->store().dirty());
        EXPECT_EQ(t->frame(), before);

        windowEvent(c.resume);
        frame();
        EXPECT_FALSE(frontEnd->paused());
        EXPECT_FALSE(t->application().paused());
        EXPECT_FALSE(frontEnd->audio().paused());
        // Exactly one more: the frames spent paused are not made up for.
        EXPECT_EQ(t->frame(), before + 1);
    }
}

TEST_F(WindowInputTest, ClosingTheWindowEndsTheRunAndWritesTheStore) {
    frame();
    t->store().setInt("k", 1);
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    // The close event is taken up in this frame, which therefore reports that the run is over.
    EXPECT_FALSE(frontEnd->frame());
    EXPECT_TRUE(frontEnd->ended());
    EXPECT_FALSE(t->store().dirty());
    // Once ended, the run does not start again.
    EXPECT_FALSE(frontEnd->runFrames(3));
}

TEST_F(WindowInputTest, GameQuitEndsTheRunAfterItsFrame) {
    class Quitter : public engine::Component {
    public:
        void update() override {
            // Changed in the same update that quits, so the clean store below shows that the last
            // frame's changes are written too.
            world().store().setInt("k", 2);
            world().application().quit();
        }
    };
    const long before = t->frame();
    t->createObject("Quitter").addComponent<Quitter>();
    // Five frames are asked for, but the quit in the first one ends the run, hence false and a
    // count of before + 1.
    EXPECT_FALSE(frontEnd->runFrames(5));
    EXPECT_EQ(t->frame(), before + 1);
    EXPECT_FALSE(t->store().dirty());
}

} // namespace
