#pragma once
// A button of the race's pause: the pause button over the race and the pause panel's
// continue, restart and level-map buttons. Its press animation runs on real frame time,
// because game time stands still while the game is paused.
#include "engine/core/Component.h"

class C_GamePauseButton : public engine::Component {
public:
    enum class Action { pause, resume, restart, levels };

    // Designer-set.
    Action me_action = Action::pause;

    // Shrinks the button; after the press time it returns and the pause acts on it.
    void f_Click();
    bool f_IsPressed() const { return m_isPressed; }

    void update() override;

protected:
    // A press cut short by the button being hidden is forgotten.
    void activityChanged() override;

private:
    bool m_isPressed = false;
    float m_pressLeft = 0.0f;
};
