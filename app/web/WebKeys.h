#pragma once
// The page's keys as the game's keyboard controls: Space, Enter (the keypad's too) and
// Escape, with their auto-repeats dropped; the page does nothing else with them (Space
// does not scroll it). Keys come between frames and wait for the next one, which hands
// them on after the controls' own start of frame, as a window's frame does: a key going
// down to a dialog or full-screen ad that covers the game, else to the controls; a key
// going up always to the controls (a key held before the dialog came up is let go).
// A page that loses the focus lets go of the keys, since their releases go elsewhere.
#include "app/ControlKey.h"
#include "app/KeyboardControls.h"

#include <utility>
#include <vector>

struct EmscriptenKeyboardEvent;
struct EmscriptenFocusEvent;

namespace engine {
class World;
}

namespace app::overlay {
class GameOverlays;
}

namespace app::web {

class WebKeys {
public:
    explicit WebKeys(engine::World& world);
    ~WebKeys();
    WebKeys(const WebKeys&) = delete;
    WebKeys& operator=(const WebKeys&) = delete;

    // A frame starts, for the controls.
    void beginFrame();
    // The keys since the last frame, to the overlays or the controls.
    void deliver(overlay::GameOverlays& overlays);

    static int onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static int onBlur(int type, const EmscriptenFocusEvent* event, void* self);

private:
    KeyboardControls m_controls;
    std::vector<std::pair<ControlKey, bool>> m_keys; // key, down
};

} // namespace app::web
