#pragma once
// The red race bar: the lives left. A crash costs one; the lives left at the finish give
// the stars.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class C_GamePanelRed : public engine::Component {
public:
    // Designer-set: the bar, whose x scale shows the fill.
    engine::Transform* mh_value = nullptr;
    // Lives left.
    int m_stepCur = 0;
    // A full bar.
    int m_stepMax = 5;

    // The active car's lives on a full-scale bar.
    void f_Reset();
    // One life less (none below 0); returns the lives left.
    int f_Change();
    // The lives of car _countHp; the bar is not redrawn.
    void f_SetHp(int _countHp);
    // 3 stars for 3 or more lives, 2 for 2, 1 otherwise.
    int f_GetLifeForStart() const;

private:
    void f_ShowValue();
};
