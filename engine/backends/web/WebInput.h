#pragma once
// Touches and the mouse on the page's canvas as the world's pointer: the first finger on
// the canvas is the pointer and further fingers are ignored until it lifts; the left mouse
// button too. A press and its release within one frame still reach the game (the release
// waits a frame). The page neither scrolls, zooms nor shows a menu for them.
#include "engine/core/Math.h"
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
    // A frame starts: a release held back from the last frame goes through.
    void beginFrame();
    // Lets go of everything (the page was hidden).
    void releaseAll();
    // Whether a touch or click has come: the page may start its sound after one.
    bool touched() const { return m_touched; }

    static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);

private:
    Vec2 toScreen(Vec2 cssPoint) const;
    void press(Vec2 cssPoint, bool wentDown);
    void release(Vec2 cssPoint);

    World& m_world;
    std::string m_canvas;
    double m_pixelRatio = 1;
    Letterbox m_box;
    bool m_mouseHeld = false;
    bool m_fingerDown = false;
    long m_finger = 0;
    bool m_pressedThisFrame = false;
    bool m_releasePending = false;
    Vec2 m_releaseAt{};
    bool m_touched = false;
};

} // namespace engine::web
