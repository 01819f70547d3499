/*
 * Turns control keys into pointer presses on colliders of the active screen. A front end calls
 * beginFrame and then handleKey for that frame's keys; Space and Enter go through holdKey, Escape
 * and P through pressOnce, and both ways use press and release. m_pressing, m_pressedThisFrame and
 * m_releasePending tie those two together, so that a press and its release never fall into the
 * same frame.
 */
#include "app/KeyboardControls.h"

#include "app/TouchPoint.h"
#include "engine/core/GameObject.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu.h"
#include "game/garage/C_Menu_Button.h"
#include "game/levels/C_Level.h"
#include "game/levels/C_LevelBut.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameFinishButton.h"
#include "game/race/C_GamePause.h"
#include "game/shell/C_Core.h"

namespace app {
namespace {

using But = C_Enums::ButtonMenu;

// The collider of the first active button of that kind whose value is quit.
template <class Button, auto Value> engine::BoxCollider* quitButton(const engine::World& world) {
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        const Button* button = object->getComponent<Button>();
        auto* collider = object->getComponent<engine::BoxCollider>();
        // A quit button whose collider is off is passed over and the search goes on.
        if (button && collider && button->*Value == But::quit && collider->isActiveAndEnabled()) {
            return collider;
        }
    }
    return nullptr;
}

// The background of a garage frame that is up; a touch on it closes the frame.
engine::BoxCollider* framesBackground(const engine::World& world) {
    const engine::GameObject* object = world.find(C_Menu::mk_framesBackground);
    auto* collider = object ? object->getComponent<engine::BoxCollider>() : nullptr;
    return collider && collider->isActiveAndEnabled() ? collider : nullptr;
}

bool isActiveScreen(const A_Scena* screen) {
    // The null test matters: while no screen is set both pointers can be null and would compare
    // equal.
    return screen && C_Core::mc_scenaActive == screen;
}

} // namespace

void KeyboardControls::beginFrame() {
    if (m_releasePending) {
        // The release goes out before this frame's keys, so a new press after it is seen as a
        // separate one.
        m_world.pointer().setRaw(false, m_at);
        m_releasePending = false;
    }
    m_pressedThisFrame = false;
}

void KeyboardControls::handleKey(ControlKey key, bool down) {
    switch (key) {
    case ControlKey::Space:
        holdKey(m_spaceHeld, down);
        break;
    case ControlKey::Enter:
        holdKey(m_enterHeld, down);
        break;
    case ControlKey::Escape:
        // The key's way up is ignored, since pressOnce has already arranged the release.
        if (down) {
            pressOnce(backButton(m_world));
        }
        break;
    case ControlKey::Pause:
        if (down) {
            pressOnce(pauseButton());
        }
        break;
    }
}

engine::BoxCollider* KeyboardControls::touchArea() {
    C_Game* race = C_Game::mc_this;
    return isActiveScreen(race) ? race->mh_boxStart : nullptr;
}

engine::BoxCollider* KeyboardControls::backButton(const engine::World& world) {
    if (isActiveScreen(C_Menu::mc_this)) {
        // Back closes an open frame before it leaves the garage.
        if (engine::BoxCollider* background = framesBackground(world)) {
            return background;
        }
        return quitButton<C_Menu_Button, &C_Menu_Button::me_but>(world);
    }
    if (isActiveScreen(C_Level::mc_this)) {
        return quitButton<C_LevelBut, &C_LevelBut::me_batton>(world);
    }
    if (isActiveScreen(C_Game::mc_this)) {
        // Active only while the finish screen shows its buttons.
        if (engine::BoxCollider* menu =
                quitButton<C_GameFinishButton, &C_GameFinishButton::me_but>(world)) {
            return menu;
        }
        return pauseButton();
    }
    return nullptr;
}

engine::BoxCollider* KeyboardControls::pauseButton() {
    const C_GamePause* pause = C_GamePause::mc_this;
    const C_GamePauseButton* button =
        isActiveScreen(C_Game::mc_this) && pause ? pause->f_KeyButton() : nullptr;
    return button ? button->gameObject().getComponent<engine::BoxCollider>() : nullptr;
}

// Either key holds the touch area; the press ends when both are up.
void KeyboardControls::holdKey(bool& held, bool down) {
    // An unchanged state does nothing, so a repeated key event makes no new press.
    if (held == down) {
        return;
    }
    // Both keys share one touch: Space down presses, Enter down and then Space up do nothing, and
    // Enter up releases. The state is read before and after held changes, because held refers to
    // one of the two flags.
    const bool wasHeld = m_spaceHeld || m_enterHeld;
    held = down;
    const bool isHeld = m_spaceHeld || m_enterHeld;
    if (isHeld && !wasHeld) {
        press(touchArea());
    } else if (!isHeld && wasHeld) {
        release();
    }
}

void KeyboardControls::pressOnce(const engine::BoxCollider* collider) {
    // release runs in the same frame as press, so the lift is left to the next beginFrame.
    if (press(collider)) {
        release();
    }
}

bool KeyboardControls::press(const engine::BoxCollider* collider) {
    const std::optional<engine::Vec2> point = collider ? TouchPoint::on(*collider) : std::nullopt;
    if (!point) {
        return false;
    }
    m_at = *point;
    m_pressing = true;
    m_pressedThisFrame = true;
    // A press after a tap in the same frame cancels the waiting release; otherwise the next
    // beginFrame would lift the new press. The two then count as one longer touch.
    m_releasePending = false;
    m_world.pointer().setRaw(true, m_at);
    return true;
}

// A release in the frame of its press waits for the next frame, so the game sees both.
void KeyboardControls::release() {
    // Nothing went down if press found no point, for example with Space held outside a race, so
    // there is nothing to lift.
    if (!m_pressing) {
        return;
    }
    m_pressing = false;
    if (m_pressedThisFrame) {
        m_releasePending = true;
    } else {
        m_world.pointer().setRaw(false, m_at);
    }
}

} // namespace app
