#pragma once
// The keyboard as a second way to touch the game. Space or Enter held presses the race's
// touch area while the race is the screen on (hold to brake, tap to change sides), and
// Escape presses the visible screen's back or quit button: the background of an open
// garage frame (which closes it), else the garage's quit button, the level map's back
// button, the finish screen's menu button, and in a race that runs the pause button, or
// continue while the pause panel is up; P presses those two only. While it lives it is
// the world's key handler: each control key, as it comes out of the pointer queue,
// becomes a press or release at a point of that collider on screen, so the game's own
// handlers run, and the queue's rule orders them like any other press.
#include "engine/base/Math.h"
#include "engine/input/KeyEvents.h"

#include <optional>

namespace engine {
class BoxCollider;
class World;
} // namespace engine

namespace app::frontend {

class KeyboardControls {
public:
    explicit KeyboardControls(engine::World& world);
    ~KeyboardControls();
    KeyboardControls(const KeyboardControls&) = delete;
    KeyboardControls& operator=(const KeyboardControls&) = delete;

    // The pointer events a control key going down or up stands for now.
    engine::KeyEvents handleKey(engine::ControlKey key, bool down);

    // The race's touch area while the race is the screen on; null otherwise.
    static engine::BoxCollider* touchArea();
    // The visible screen's back or quit button (or an open garage frame's background);
    // null when it has none.
    static engine::BoxCollider* backButton(const engine::World& world);
    // The race's pause button, or continue on the pause panel; null outside a race that
    // can be paused.
    static engine::BoxCollider* pauseButton();

private:
    engine::KeyEvents holdKey(bool& held, bool down);
    engine::KeyEvents tap(const engine::BoxCollider* collider) const;

    engine::World& m_world;
    bool m_spaceHeld = false;
    bool m_enterHeld = false;
    std::optional<engine::Vec2> m_pressedAt; // where the held keys press
};

} // namespace app::frontend
