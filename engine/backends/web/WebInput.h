#pragma once
// Decodes the page's input for the game, the one place that reads it: the first finger on
// the canvas (further fingers are ignored until it lifts) or the left mouse button as
// presses, moves and releases at the game's screen points through the letterbox, and
// Space, Enter (the keypad's too) and Escape, by their place on the keyboard, as control
// keys, their auto-repeats left out. Each event goes to the frame hooks, which may keep
// it, and then to the world's pointer queue, where the engine's one rule orders them. The
// page neither scrolls, zooms nor shows a menu for them, and Space does not scroll it. A
// page that loses the focus lets go of Space and Enter, since their releases go elsewhere.
#include "engine/base/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Letterbox.h"

#include <optional>
#include <string>

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenFocusEvent;

namespace engine {
class FrameHooks;
class World;
} // namespace engine

namespace engine::web {

class WebInput {
public:
    WebInput(World& world, const std::string& canvas);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // CSS pixels to drawable pixels, and the game area in them.
    void setMapping(double pixelRatio, const Letterbox& box);
    // Null removes them; the hooks must outlive the input or be removed first.
    void setHooks(FrameHooks* hooks) { m_hooks = hooks; }
    // Lets go of the pointer, and of the finger that drives it, at once (the page was
    // hidden, a dialog took the input).
    void letGo();

    static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static int onBlur(int type, const EmscriptenFocusEvent* event, void* self);

private:
    void listen(bool on);
    // A CSS point of the canvas as a game screen point.
    Vec2 toScreen(Vec2 cssPoint) const;
    void touch(int type, long finger, Vec2 cssPoint);
    void deliver(const InputEvent& event);

    World& m_world;
    std::string m_canvas;
    double m_pixelRatio = 1;
    Letterbox m_box;
    FrameHooks* m_hooks = nullptr;
    std::optional<long> m_finger; // the finger that is the pointer
};

} // namespace engine::web
