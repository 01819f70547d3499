#pragma once
// The keyboard as a second way to touch the game. Space or Enter held presses the race's
// touch area while the race is the screen on (hold to brake, tap to change sides), and
// Escape presses the visible screen's back or quit button: the background of an open
// garage frame (which closes it), else the garage's quit button, the level map's back
// button, the finish screen's menu button, and in a race that runs the pause button, or
// continue while the pause panel is up. P presses those two only. Every press goes through the
// world's pointer at a point of that collider on screen, so the game's own handlers run;
// a press and release within one frame still reach the game. Each front end reads its
// keys, drops their auto-repeats and hands the control keys in here.
#include "app/ControlKey.h"
#include "engine/base/Math.h"

namespace engine {
class BoxCollider;
class World;
} // namespace engine

namespace app {

class KeyboardControls {
public:
    explicit KeyboardControls(engine::World& world) : m_world(world) {}

    // A frame starts, before its keys come: a release held back from the last frame goes
    // through.
    void beginFrame();
    // A control key went down or came up (a repeat is no new press: leave those out).
    void handleKey(ControlKey key, bool down);

    // The race's touch area while the race is the screen on; null otherwise.
    static engine::BoxCollider* touchArea();
    // The visible screen's back or quit button (or an open garage frame's background);
    // null when it has none.
    static engine::BoxCollider* backButton(const engine::World& world);
    // The race's pause button, or continue on the pause panel; null outside a race that
    // can be paused.
    static engine::BoxCollider* pauseButton();

private:
    void holdKey(bool& held, bool down);
    void pressOnce(const engine::BoxCollider* collider);
    bool press(const engine::BoxCollider* collider);
    void release();

    engine::World& m_world;
    bool m_spaceHeld = false;
    bool m_enterHeld = false;
    bool m_pressing = false;
    bool m_pressedThisFrame = false;
    bool m_releasePending = false;
    engine::Vec2 m_at{};
};

} // namespace app
