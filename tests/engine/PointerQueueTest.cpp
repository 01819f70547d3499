// The one queue of the player's input: whatever pushes the events (a window, the page,
// the keyboard controls, the autopilot), each step sees at most one press or release, a
// press always before its release, and control keys turn into the pointer events their
// handler names.
#include "engine/app/Gui.h"
#include "engine/app/Screen.h"
#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/world/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ControlKey;
using engine::InputEvent;
using engine::Pointer;
using engine::Vec2;

// What one step sees, after the events pushed before it.
struct Step {
    std::vector<InputEvent> pushed;
    bool down = false, held = false, up = false;
    Vec2 at{};
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

InputEvent press(float x) {
    return InputEvent::press({x, x});
}
InputEvent move(float x) {
    return InputEvent::move({x, x});
}
InputEvent release(float x) {
    return InputEvent::release({x, x});
}
InputEvent keyDown(ControlKey key) {
    return InputEvent::keyDown(key);
}
InputEvent keyUp(ControlKey key) {
    return InputEvent::keyUp(key);
}

// Space holds a press at (9, 9); Escape taps (7, 7) when it goes down; Enter and P press
// nothing.
engine::KeyEvents keyEvents(ControlKey key, bool down) {
    switch (key) {
    case ControlKey::Space:
        return {down ? press(9) : release(9)};
    case ControlKey::Escape:
        return down ? engine::KeyEvents{press(7), release(7)} : engine::KeyEvents{};
    case ControlKey::Enter:
    case ControlKey::Pause:
        break;
    }
    return {};
}

TEST(PointerQueueTest, EachStepSeesOneChangeAndAPressBeforeItsRelease) {
    using K = ControlKey;
    const Case cases[] = {
        {"a quick tap between two frames",
         {{{press(1), release(2)}, true, true, false, {1, 1}},
          {{}, false, false, true, {2, 2}},
          {{}, false, false, false, {2, 2}}}},
        {"a press, a drag, a release",
         {{{press(1)}, true, true, false, {1, 1}},
          {{move(2)}, false, true, false, {2, 2}},
          {{release(3)}, false, false, true, {3, 3}}}},
        {"two taps between two frames, in order",
         {{{press(1), release(1), press(2), release(2)}, true, true, false, {1, 1}},
          {{}, false, false, true, {1, 1}},
          {{}, true, true, false, {2, 2}},
          {{}, false, false, true, {2, 2}}}},
        {"a release and a new press between two frames",
         {{{press(1)}, true, true, false, {1, 1}},
          {{release(2), press(3)}, false, false, true, {2, 2}},
          {{}, true, true, false, {3, 3}}}},
        {"moves after a press go with it, the release waits",
         {{{press(1), move(2), release(3), move(4)}, true, true, false, {2, 2}},
          {{}, false, false, true, {3, 3}}}},
        {"a move while up changes nothing", {{{move(5)}, false, false, false, {0, 0}}}},
        {"a press while down is a move",
         {{{press(1)}, true, true, false, {1, 1}}, {{press(2)}, false, true, false, {2, 2}}}},
        {"a release while up changes nothing", {{{release(4)}, false, false, false, {0, 0}}}},
        {"a quick tap of a key that holds",
         {{{keyDown(K::Space), keyUp(K::Space)}, true, true, false, {9, 9}},
          {{}, false, false, true, {9, 9}}}},
        {"a key that taps when it goes down",
         {{{keyDown(K::Escape)}, true, true, false, {7, 7}},
          {{keyUp(K::Escape)}, false, false, true, {7, 7}},
          {{}, false, false, false, {7, 7}}}},
        {"a key that presses nothing, between a press and its release",
         {{{press(1), keyDown(K::Enter), release(2)}, true, true, false, {1, 1}},
          {{keyUp(K::Enter)}, false, false, true, {2, 2}}}},
        {"a key behind a waiting release waits too",
         {{{press(1), release(1), keyDown(K::Space)}, true, true, false, {1, 1}},
          {{}, false, false, true, {1, 1}},
          {{}, true, true, false, {9, 9}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pointer pointer;
        pointer.setKeyHandler(keyEvents);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const Step& step = c.steps[i];
            for (const InputEvent& event : step.pushed) {
                pointer.push(event);
            }
            pointer.sample();
            EXPECT_EQ(pointer.wentDown(), step.down);
            EXPECT_EQ(pointer.held(), step.held);
            EXPECT_EQ(pointer.released(), step.up);
            EXPECT_FLOAT_EQ(pointer.position().x, step.at.x);
            EXPECT_FLOAT_EQ(pointer.position().y, step.at.y);
        }
    }
}

TEST(PointerQueueTest, KeysWithoutAHandlerPressNothing) {
    Pointer pointer;
    pointer.push(keyDown(ControlKey::Space));
    pointer.sample();
    EXPECT_FALSE(pointer.held());
}

// Held, with a release and a key still queued: the next step sees the release at once,
// and the key reaches its handler without pressing.
TEST(PointerQueueTest, LettingGoReleasesAtOnceAndStillTellsTheKeyHandler) {
    Pointer pointer;
    std::vector<bool> keys;
    pointer.setKeyHandler([&](ControlKey key, bool down) {
        keys.push_back(down);
        return keyEvents(key, down);
    });
    pointer.press({1, 1});
    pointer.sample();
    pointer.press({2, 2});
    pointer.release({3, 3});
    pointer.push(keyUp(ControlKey::Space));
    pointer.letGo();
    pointer.sample();
    EXPECT_TRUE(pointer.released());
    EXPECT_FLOAT_EQ(pointer.position().x, 1);
    EXPECT_EQ(keys, std::vector<bool>{false});
    pointer.sample();
    EXPECT_FALSE(pointer.held());
    EXPECT_FALSE(pointer.released());
}

// The world's step turns a press into a click of its GUI pass, at the same place.
TEST(PointerQueueTest, APressIsTheGuiClickOfItsStep) {
    struct Panel : engine::Component {
        void onGui() override { clicks += world().gui().button({10, 10, 40, 20}, "Go") ? 1 : 0; }
        int clicks = 0;
    };
    testing_support::TestWorld t;
    t->screen().setSize(100, 100);
    Panel& panel = t->createObject("panel").addComponent<Panel>();
    t.step();
    t->pointer().press({20, 100 - 15}); // 15 below the top: inside the button
    t.step();
    EXPECT_EQ(panel.clicks, 1);
    t->pointer().release({20, 85});
    t->pointer().press({80, 85}); // beside it
    t.step(2);
    EXPECT_EQ(panel.clicks, 1);
}

} // namespace
