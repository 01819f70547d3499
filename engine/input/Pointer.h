#pragma once
// The primary pointer (mouse button, first touch, or a control key standing for a touch)
// as the game sees it in a step, and the one queue every source pushes its input events
// into: the window and the page, the keyboard controls, the autopilot and the tests.
// Events wait in the queue until the next step samples it, in order, by one rule: a step
// sees at most one change of the pointer (a press or a release), so a press and its
// release pushed between two frames reach the game in two steps, the press first; moves
// between them go with the change before them. A press while the pointer is down is a
// move; a move or a release while it is up changes nothing (the press it ends was kept
// from the game, by an overlay say).
// A control key comes out of the queue through the key handler, which says which pointer
// events it stands for; they then follow the same rule.
#include "engine/base/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyEvents.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class Pointer {
public:
    // The pointer events a control key going down or up stands for (none: it presses
    // nothing), asked when the key comes out of the queue.
    using KeyHandler = std::function<KeyEvents(ControlKey key, bool down)>;

    void push(const InputEvent& event);
    void press(Vec2 point) { push(InputEvent::press(point)); }
    void move(Vec2 point) { push(InputEvent::move(point)); }
    void release(Vec2 point) { push(InputEvent::release(point)); }
    // Lets go at once of what is held or queued, for when something else (a dialog, an
    // overlay) takes the input and the releases would never come: the next step sees the
    // release. Queued keys still reach the key handler, so that it knows which are up,
    // but press nothing.
    void letGo();
    // Null removes it; keys then press nothing.
    void setKeyHandler(KeyHandler handler) { m_keyHandler = std::move(handler); }

    // The step's sampling: takes the events of this step from the queue.
    void sample();

    bool wentDown() const { return m_down; }
    bool held() const { return m_held; }
    bool released() const { return m_up; }
    Vec2 position() const { return m_position; }

private:
    // A key at the front of the queue is replaced there by the events it stands for.
    void expandKey();
    bool changes(const InputEvent& event) const;
    void apply(const InputEvent& event);

    bool queueEmpty() const { return m_head == m_queue.size(); }
    const InputEvent& front() const { return m_queue[m_head]; }
    void popFront();

    // The queue is m_queue from m_head on; the storage before it is used again once the
    // queue runs empty (as it does at nearly every step), or when more room is needed.
    std::vector<InputEvent> m_queue;
    size_t m_head = 0;
    KeyHandler m_keyHandler;
    bool m_down = false, m_held = false, m_up = false;
    Vec2 m_position{};
};

} // namespace engine
