#pragma once
// One event of the player's input as every source hands it to the engine: a press, move
// or release of the primary pointer at a game screen point (pixels, origin bottom left),
// or a control key going down or up (a key's auto-repeats are no events).
#include "engine/base/Math.h"
#include "engine/input/ControlKey.h"

namespace engine {

struct InputEvent {
    enum class Kind { Press, Move, Release, KeyDown, KeyUp };

    Kind kind = Kind::Move;
    Vec2 point{};     // the pointer's events
    ControlKey key{}; // the keys' events

    static InputEvent press(Vec2 point) { return {Kind::Press, point, {}}; }
    static InputEvent move(Vec2 point) { return {Kind::Move, point, {}}; }
    static InputEvent release(Vec2 point) { return {Kind::Release, point, {}}; }
    static InputEvent keyDown(ControlKey key) { return {Kind::KeyDown, {}, key}; }
    static InputEvent keyUp(ControlKey key) { return {Kind::KeyUp, {}, key}; }

    bool isKey() const { return kind == Kind::KeyDown || kind == Kind::KeyUp; }
};

} // namespace engine
