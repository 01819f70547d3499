#pragma once
// A race timer bar (green or blue): a diamond fills it and it runs down in about 4.3
// seconds; a diamond picked up while it runs fills it again.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

#include <string>

namespace engine {
class Transform;
}

class A_GamePanelTimer : public engine::Component {
public:
    // Designer-set: the bar, whose x scale shows the fill.
    engine::Transform* mh_value = nullptr;
    // Remaining fill, 1 down to 0 (the last value may lie a little below 0).
    float m_stepCur = 0.0f;
    // The timer runs.
    bool m_isWork = false;

    void f_Reset();
    // Starts the timer, or fills a running one again.
    void f_Add();

protected:
    // _sequenceName: the name the running timer goes by.
    explicit A_GamePanelTimer(std::string _sequenceName);

    engine::Sequence f_RunDown();

private:
    void f_ShowValue();

    std::string m_sequenceName;
};
