/*
 * Turns control keys into pointer events aimed at colliders of the screen that is on. The
 * constructor hooks handleKey into the world's pointer; each key then picks a collider by the
 * active screen, and TouchPoint finds where to press it. Space and Enter share one long press,
 * whose state lives between calls, while Escape and P give a whole tap at once and keep nothing.
 */
#include "app/frontend/KeyboardControls.h"

#include "app/frontend/TouchPoint.h"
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

#include <utility>

namespace app::frontend {
namespace {

using But = C_Enums::ButtonMenu;

// The collider of the first active button of that kind whose value is quit.
template <class Button, auto Value> engine::BoxCollider* quitButton(const engine::World& world) {
    // Being active in the hierarchy is not enough: the collider must be enabled too, or no touch
    // could land on it. The member pointer lets button classes with differently named fields share
    // this search.
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        const Button* button = object->getComponent<Button>();
        auto* collider = object->getComponent<engine::BoxCollider>();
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

// The null test comes first because a screen that does not exist would otherwise equal an active
// screen that is null.
bool isActiveScreen(const A_Scena* screen) {
    return screen && C_Core::mc_scenaActive == screen;
}

} // namespace

KeyboardControls::KeyboardControls(engine::World& world) : m_world(world) {
    // The handler captures this, so the object must stay where it is, and the destructor has to
    // clear the handler before the object goes.
    m_world.pointer().setKeyHandler(
        [this](engine::ControlKey key, bool down) { return handleKey(key, down); });
}

KeyboardControls::~KeyboardControls() {
    m_world.pointer().setKeyHandler(nullptr);
}

engine::KeyEvents KeyboardControls::handleKey(engine::ControlKey key, bool down) {
    switch (key) {
    case engine::ControlKey::Space:
        return holdKey(m_spaceHeld, down);
    case engine::ControlKey::Enter:
        return holdKey(m_enterHeld, down);
    case engine::ControlKey::Escape:
        // The tap on the way down already holds its own release, so the key going up adds nothing.
        return down ? tap(backButton(m_world)) : engine::KeyEvents{};
    case engine::ControlKey::Pause:
        return down ? tap(pauseButton()) : engine::KeyEvents{};
    }
    return {};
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
    // The finish screen belongs to the race screen, so its button is looked for first; the pause
    // button is the answer only when there is none.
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
    // The race must be the active screen as well, since a pause object alone does not show that
    // the race is on.
    const C_GamePauseButton* button =
        isActiveScreen(C_Game::mc_this) && pause ? pause->f_KeyButton() : nullptr;
    return button ? button->gameObject().getComponent<engine::BoxCollider>() : nullptr;
}

// Either key holds the touch area; the press ends when both are up.
engine::KeyEvents KeyboardControls::holdKey(bool& held, bool down) {
    // Read before held changes, because held refers to one of these two flags. Space down presses;
    // Enter down and Space up then give nothing; Enter up releases.
    const bool wasHeld = m_spaceHeld || m_enterHeld;
    held = down;
    const bool isHeld = m_spaceHeld || m_enterHeld;
    if (isHeld && !wasHeld) {
        const engine::BoxCollider* area = touchArea();
        // The area is looked up only as the first key goes down. If no point is found, the keys
        // stay silent until both are up and one goes down again.
        m_pressedAt = area ? TouchPoint::on(*area) : std::nullopt;
        if (m_pressedAt) {
            return {engine::InputEvent::press(*m_pressedAt)};
        }
    } else if (!isHeld && wasHeld && m_pressedAt) {
        // The release uses the stored point, so it matches its press even when the screen has
        // changed meanwhile. The exchange also clears the point, so one press cannot be released
        // twice.
        const engine::Vec2 at = *std::exchange(m_pressedAt, std::nullopt);
        return {engine::InputEvent::release(at)};
    }
    return {};
}

engine::KeyEvents KeyboardControls::tap(const engine::BoxCollider* collider) const {
    const std::optional<engine::Vec2> point = collider ? TouchPoint::on(*collider) : std::nullopt;
    if (!point) {
        return {};
    }
    return {engine::InputEvent::press(*point), engine::InputEvent::release(*point)};
}

} // namespace app::frontend
