#pragma once
// Touches and the mouse on the page's canvas as the world's pointer: the first finger on
// the canvas is the pointer and further fingers are ignored until it lifts; the left mouse
// button too. A press and its release between two frames still reach the game (the release
// waits for a step). The frame hooks see each press, move and release first and may keep it
// from the game. The page neither scrolls, zooms nor shows a menu for them.
#include "engine/backends/web/WebFrameHooks.h"
#include "engine/base/Math.h"
#include "engine/render/Letterbox.h"

#include <string>

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;

namespace engine {
class World;
}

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
    void setHooks(WebFrameHooks* hooks) { m_hooks = hooks; }
    // A frame starts: a release held back until a step had seen its press goes through.
    // Events come between frames, so a quick tap's press and release both arrive before
    // the step that must see the press.
    void beginFrame();
    // The world has stepped: the presses so far have been seen.
    void afterStep();
    // Lets go of everything (the page was hidden).
    void releaseAll();
    // Whether a touch or click has come: the page may start its sound after one.
    bool touched() const { return m_touched; }

    static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);

private:
    Vec2 toDrawable(Vec2 cssPoint) const;
    bool hooked(WebFrameHooks::PointerEvent event, Vec2 cssPoint) const;
    bool press(Vec2 cssPoint, bool wentDown);
    void release(Vec2 cssPoint);

    World& m_world;
    std::string m_canvas;
    double m_pixelRatio = 1;
    Letterbox m_box;
    WebFrameHooks* m_hooks = nullptr;
    bool m_mouseHeld = false;
    bool m_fingerDown = false;
    long m_finger = 0;
    bool m_pressedThisFrame = false;
    bool m_releasePending = false;
    Vec2 m_releaseAt{};
    bool m_touched = false;
};

} // namespace engine::web
